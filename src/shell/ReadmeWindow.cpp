#include "ReadmeWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

QString ReadmeWindow::readmeText() {
    QFile file(QStringLiteral(":/quillmeter/liesmich.md"));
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    // About 80 characters wide and two thirds of that high, at the desktop's font.
    const int width = fontMetrics().averageCharWidth() * 84;
    resize(width, width * 3 / 4);
}
