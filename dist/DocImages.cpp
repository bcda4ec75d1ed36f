// Pictures for the plugin author's guide: each example script of docs/examples runs as a plugin, through the same
// loading and analysis as in the program, and its result window is saved as a PNG file.
// Usage: qm-doc-images PLUGINS_DIR LOG OUTPUT_DIR EXAMPLE...
#include "analysis/AnalysisSession.h"
#include "result/frmSummary.h"
#include "toolkit/Seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// The seams below report 15 twips per pixel whatever the screen, so a 560-pixel width is 8400
// twips and the pictures come out the same on any machine.
constexpr int kTwipsPerPixel = 15;
constexpr int kWidthPixels = 560;

// The existing target is removed first because QFile::copy does not overwrite a file.
bool copyInto(const QString& file, const QString& folder) {
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    QFile::remove(target);
    return QFile::copy(file, target);
}

// Runs one example over the log and saves its window; the plugin list is shown only for a whole plugin.
bool render(const QString& pluginsDir, const QString& log, const QString& example, const QString& outputDir) {
    // The temporary folder serves as the program folder. Its plugins folder holds only the two
    // include scripts and this one example, so LoadPlugins loads nothing else. The folder is
    // deleted when render returns.
    QTemporaryDir program;
    const QString plugins = QDir(program.path()).filePath(QStringLiteral("plugins"));
    QDir().mkpath(plugins);
    if (!copyInto(QDir(pluginsDir).filePath(QStringLiteral("include.vbs")), plugins) ||
        !copyInto(QDir(pluginsDir).filePath(QStringLiteral("include.js")), plugins) || !copyInto(example, plugins))
        return false;

    toolkit::ScopedSeams restore;
    toolkit::seams().programFolder = [path = program.path()] { return path; };
    toolkit::seams().twipsPerPixelX = [] { return kTwipsPerPixel; };
    toolkit::seams().twipsPerPixelY = [] { return kTwipsPerPixel; };
    bool failed = false;
    // Any message box, such as a script error, is printed and marks the render as failed.
    // Answering OK lets the run go on without waiting for a user.
    toolkit::seams().messageBox = [&failed](const toolkit::MessageRequest& request) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(request.title), qPrintable(request.text));
        failed = true;
        return int(toolkit::AnswerOk);
    };

    std::unique_ptr<frmSummary> window;
    analysis::AnalysisSession session;
    // The session uses this in place of a standalone window, and the window is owned here. Its
    // inner size is 8400 by 4500 twips.
    session.createSummaryWindow = [&window] {
        window = std::make_unique<frmSummary>();
        window->model().setInnerSize(kWidthPixels * kTwipsPerPixel, 300 * kTwipsPerPixel);
        return window.get();
    };
    if (!session.LoadPlugins()) {
        std::fputs("Die Include-Scripts konnten nicht geladen werden.\n", stderr);
        return false;
    }
    PluginCollection& registry = *session.objPlugin->PluginFunctions();
    // Every registered entry is switched on, so each one takes part in the run.
    for (int i = 0; i < registry.Count(); ++i)
        registry.at(i)->Active = true;
    session.ParseFile(log);
    // Without a window, the summary phase never ran.
    if (!window || failed) {
        std::fputs("Die Auswertung hat kein Ergebnisfenster ergeben.\n", stderr);
        return false;
    }

    const bool wholePlugin = QFileInfo(example).baseName() == QLatin1String("erstes-plugin");
    // A whole plugin gets 256 + 64 + 255 + 195 + 128 = 898 twips below its output for the plugin
    // list, and any other example gets 128. For example, NextTop 3000 leaves 3128 twips, or 208
    // pixels.
    const int contentTwips =
        wholePlugin ? window->model().NextTop() + 256 + 64 + 255 + 195 + 128 : window->model().NextTop() + 128;
    // Tall enough that nothing scrolls; the picture is cut to the content afterwards.
    const int heightPixels = (window->model().NextTop() + 3000) / kTwipsPerPixel;
    window->show();
    window->resize(kWidthPixels + 40, heightPixels + 60);
    // Events are processed once so the resize lays out the window, and again after syncWidgets so
    // the grab shows the synced widgets.
    QApplication::processEvents();
    QWidget* client = window->widget();
    window->syncWidgets();
    QApplication::processEvents();
    const QPixmap whole = client->grab();
    // The width is capped at the result container's width in pixels.
    const int width = std::min(whole.width(), window->model().Container().Width / kTwipsPerPixel);
    const QPixmap picture = whole.copy(0, 0, width, contentTwips / kTwipsPerPixel);
    const QString target = QDir(outputDir).filePath(QFileInfo(example).baseName() + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(target, "PNG")) {
        std::fprintf(stderr, "%s kann nicht geschrieben werden (Fenster %dx%d).\n", qPrintable(target), whole.width(),
                     whole.height());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Unless a platform is already set, Qt draws offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fputs("Aufruf: qm-doc-images PLUGINORDNER LOG AUSGABEORDNER BEISPIEL...\n", stderr);
        return 2;
    }
    int failures = 0;
    // Arguments 1 to 3 are fixed; each example from index 4 on gets its own folder and session.
    // Any failure makes the exit status 1.
    for (qsizetype i = 4; i < args.size(); ++i) {
        if (!render(args[1], args[2], args[i], args[3])) {
            std::fprintf(stderr, "%s: kein Bild\n", qPrintable(args[i]));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
