// Control arrays: element 0 from the design, hidden copies, and "take" leaving one spare at the end.
#include "toolkit/ControlArray.h"
#include "toolkit/ElementWidgets.h"
#include "toolkit/Seams.h"

#include <gtest/gtest.h>

namespace {

toolkit::Element design() {
    toolkit::Element e;
    e.Name = "lblValues";
    e.Caption = "Vorlage";
    e.Width = 975;
    e.Tag = "HTML:Value:0:1";
    return e;
}

TEST(ControlArrayTest, TakeConfiguresTheElementBeforeTheNewSpare) {
    toolkit::ControlArray array(design());
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array[0].Index, 0);

    toolkit::Element& first = array.take();
    EXPECT_EQ(&first, &array[0]); // the first take configures the template itself
    first.Caption = "eins";
    first.Visible = true;
    toolkit::Element& second = array.take();
    EXPECT_EQ(&second, &array[1]);
    second.Caption = "zwei";
    second.Visible = true;

    ASSERT_EQ(array.Count(), 3);
    // Each new element copies element 0 as it is at that moment, hidden, with its own index and serial.
    EXPECT_EQ(array[2].Caption, "eins");
    EXPECT_FALSE(array[2].Visible);
    EXPECT_EQ(array[2].Index, 2);
    EXPECT_LT(array[0].serial, array[1].serial);
    EXPECT_LT(array[1].serial, array[2].serial);

    array.unloadAdded();
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array[0].Caption, "eins");
}

TEST(ElementWidgetsTest, PixelsAreTwipsOverTwipsPerPixelRoundedHalfToEven) {
    toolkit::ScopedSeams restore;
    toolkit::seams().twipsPerPixelX = [] { return 15; };
    toolkit::seams().twipsPerPixelY = [] { return 10; };
    toolkit::Element e;
    e.Left = 128;  // 8.53 px
    e.Top = 25;    // 2.5 px: to the even 2
    e.Width = 22;  // 1.47 px
    e.Height = 35; // 3.5 px: to the even 4
    EXPECT_EQ(toolkit::pixelRect(e), QRect(9, 2, 1, 4));
    EXPECT_EQ(toolkit::toQColor(0x0080FF), QColor(0xFF, 0x80, 0x00));
}

} // namespace
