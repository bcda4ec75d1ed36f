// The toolkit's seams: everything the program asks of the world outside its own windows.
//
// Message boxes, the open-file dialog, DoEvents, the clock's seconds, screen metrics, the program folder and
// opening a document with the desktop all go through here. Each is a std::function with a real default, so
// tests replace exactly the piece they need (ScopedSeams restores the defaults) and see what would be shown.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace toolkit {

enum class MessageIcon { None, Error, Warning, Information, Question };

// VBScript/VB numbering of message box buttons and answers.
enum MessageButtons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum MessageAnswer {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7
};

struct MessageRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    int buttons = OkOnly;
};

struct FileDialogRequest {
    QString title;
    QString filter;    // Qt filter string, entries separated by ";;"
    QString directory; // the folder to start in, or (saving) a suggested file path
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct Seams {
    std::function<int(const MessageRequest&)> messageBox;
    std::function<std::optional<QString>(QWidget* parent, const FileDialogRequest&)> openFile;
    std::function<std::optional<QString>(QWidget* parent, const FileDialogRequest&)> saveFile;
    std::function<std::optional<QString>(const InputRequest&)> inputBox;
    std::function<void()> doEvents;
    std::function<int()> clockSecond; // the seconds field (0..59) of the current clock time
    std::function<int()> twipsPerPixelX;
    std::function<int()> twipsPerPixelY;
    std::function<QString()> programFolder; // folder of setup.ini, plugins/, results.html, liesmich.rtf
    // Opens a document with the program the desktop has for its type; false when there is none or it cannot start.
    std::function<bool(const QString& path)> openDocument;
};

// The seams in force. Tests assign members; ScopedSeams puts the defaults back.
Seams& seams();
Seams defaultSeams();

class ScopedSeams {
public:
    ScopedSeams() : m_saved(seams()) {}
    ~ScopedSeams() { seams() = m_saved; }
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;

private:
    Seams m_saved;
};

// Convenience calls through the seams.
int MessageBox(const QString& text, const QString& title, MessageIcon icon, int buttons = OkOnly);
void DoEvents();
int ClockSecond();
int TwipsPerPixelX();
int TwipsPerPixelY();
QString ProgramFolder();
// A file in the program folder.
QString ProgramFile(const QString& name);

} // namespace toolkit
