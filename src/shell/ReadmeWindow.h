// The read-me in a window of the program, for desktops without a program for rich-text files.
//
// The text is the same source the build turns into liesmich.rtf (docs/liesmich.md), built into the program.
#pragma once

#include <QDialog>

class QTextBrowser;

class ReadmeWindow : public QDialog {
    Q_OBJECT

public:
    explicit ReadmeWindow(QWidget* parent = nullptr);

    // The read-me's source text (Markdown), as built into the program.
    [[nodiscard]] static QString readmeText();
    [[nodiscard]] QTextBrowser& browser() const { return *m_browser; }

private:
    QTextBrowser* m_browser;
};
