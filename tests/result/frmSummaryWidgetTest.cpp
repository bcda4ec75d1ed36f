// The widgets on the offscreen platform mirror the model: pixels = twips / 15.
#include "result/frmSummary.h"
#include "toolkit/Seams.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cmath>

using toolkit::Element;
using toolkit::ElementKind;

namespace {

// A result window without a frame yet, at 15 twips per pixel.
class ResultWindowTest : public ::testing::Test {
protected:
    toolkit::ScopedSeams restore;
    std::unique_ptr<frmSummary> window;

    void SetUp() override {
        toolkit::seams().twipsPerPixelX = [] { return 15; };
        toolkit::seams().twipsPerPixelY = [] { return 15; };
        window = std::make_unique<frmSummary>();
        window->ClearDisplay();
    }
};

int px(int twips) {
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

// A rectangle by its length; a shape by its edges, so that shapes that meet in twips meet in pixels.
QRect expectedRect(const Element& e) {
    if (e.kind == ElementKind::Shape)
        return QRect(px(e.Left), px(e.Top), std::max(0, px(e.Left + e.Width) - px(e.Left)),
                     std::max(0, px(e.Top + e.Height) - px(e.Top)));
    return QRect(px(e.Left), px(e.Top), std::max(0, px(e.Width)), std::max(0, px(e.Height)));
}

void expectMirrored(const frmSummary& window) {
    for (const Element* e : window.model().Controls()) {
        SCOPED_TRACE(e->displayName().toStdString());
        const QWidget* widget = window.widgetOf(*e);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), expectedRect(*e));
        // A scroll bar shows only while it scrolls.
        const bool shown = e->kind == ElementKind::ScrollBar ? e->Visible && e->scroll.Enabled : e->Visible;
        if (e->kind != ElementKind::Surface) {
            EXPECT_EQ(widget->isVisibleTo(widget->parentWidget()), shown);
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            EXPECT_EQ(label->text(), e->Caption);
            EXPECT_EQ(label->font().bold(), e->Font.Bold);
            EXPECT_EQ(label->font().pointSizeF(), e->Font.Size);
            EXPECT_EQ(bool(label->alignment() & Qt::AlignRight), e->alignment == toolkit::Alignment::Right);
        }
        if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
            EXPECT_EQ(box->toPlainText(), e->Caption);
            EXPECT_TRUE(box->isReadOnly());
        }
        if (const auto* bar = qobject_cast<const QScrollBar*>(widget)) {
            EXPECT_EQ(bar->maximum(), e->scroll.Enabled ? e->scroll.Max : e->scroll.Min);
            EXPECT_EQ(bar->value(), e->scroll.Value);
            EXPECT_EQ(bar->isEnabled(), e->scroll.Enabled);
        }
    }
}

TEST_F(ResultWindowTest, WidgetsMirrorTheModel) {
    QMdiArea area;
    area.resize(800, 600);
    int activated = 0;
    QObject::connect(window.get(), &frmSummary::Activated, [&activated] { ++activated; });
    area.addSubWindow(window.get());
    area.show();
    window->showMaximized();

    window->AddCaption("Überschrift");
    window->AddValueDisplay("Sprecher", "120", 0x0080FF, 2);
    window->AddValueDisplay("Zeilen", "4711", -1, 2);
    for (int i = 0; i < 3; ++i)
        window->AddTextDisplay("Liste", "eins\ntwo");
    window->AddBar("a|b|c", "1|2|3", "255|65280|16711680");
    window->setPluginsListCaption("Sprecher");
    window->Form_Resize();
    window->syncWidgets();

    // The window's inner size comes from its client area.
    const QWidget* client = window->widget();
    EXPECT_EQ(window->model().ScaleWidth(), client->width() * 15);
    EXPECT_EQ(window->model().ScaleHeight(), client->height() * 15);
    expectMirrored(*window);

    // Scrolling through the widget moves the surface and keeps the rest mirrored.
    auto* vertical = qobject_cast<QScrollBar*>(window->widgetOf(window->model().scrVertical()));
    ASSERT_NE(vertical, nullptr);
    ASSERT_TRUE(vertical->isEnabled());
    vertical->setValue(vertical->maximum());
    window->syncWidgets();
    EXPECT_EQ(window->model().scrVertical().scroll.Value, vertical->maximum());
    EXPECT_EQ(window->model().Container().Top, -vertical->maximum());
    expectMirrored(*window);

    // Clearing removes the widgets of the added elements.
    window->ClearDisplay();
    window->syncWidgets();
    expectMirrored(*window);
    EXPECT_EQ(window->widget()->findChildren<QLabel*>().size(), 5); // three templates, the plugin list and its caption
    EXPECT_GE(activated, 1);

    int unloaded = 0;
    QObject::connect(window.get(), &frmSummary::Unloaded, [&unloaded] { ++unloaded; });
    area.removeSubWindow(window.get());
    window->setAttribute(Qt::WA_DeleteOnClose, false); // the fixture owns it
    window->close();
    EXPECT_EQ(unloaded, 1);
}

} // namespace
