/*
 * Shows the Markdown read-me from the program's resources in a text browser that follows links,
 * above a single close button, in a window that deletes itself when closed.
 */
#include "ReadmeWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

QString ReadmeWindow::readmeText() {
    QFile file(QStringLiteral(":/quillmeter/liesmich.md"));
    // A missing resource gives empty text, and the window opens blank instead of failing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

ReadmeWindow::ReadmeWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmReadme"));
    setWindowTitle(QStringLiteral("Liesmich – Quillmeter"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("txtReadme"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setMarkdown(readmeText());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Close goes through QWidget::close, which with WA_DeleteOnClose deletes the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    // About 100 characters wide (the longest command line of the text fits) and four fifths of that high, at the
    // desktop's font, within the screen.
    QSize size(fontMetrics().averageCharWidth() * 100, fontMetrics().averageCharWidth() * 80);
    // For example, an average width of 8 pixels asks for 800 x 640; on a free area of 1024 x 600
    // the bound is 922 x 540, which gives 800 x 540.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}
