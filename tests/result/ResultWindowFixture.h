// A result window's model at a known size, without a display: 15 twips per pixel, inner width 9855 twips, so the
// surface is W = 9600 twips wide.
#pragma once

#include "result/SummaryModel.h"
#include "toolkit/Seams.h"

#include <gtest/gtest.h>

#include <memory>

namespace resulttest {

constexpr int InnerWidth = 9855;
constexpr int InnerHeight = 7455;
constexpr int SurfaceWidth = InnerWidth - 255;
constexpr int LineHeight = 128 + 255; // one row of value displays

class ResultWindowTest : public ::testing::Test {
protected:
    toolkit::ScopedSeams restore;
    std::unique_ptr<result::SummaryModel> window;

    void SetUp() override {
        toolkit::seams().twipsPerPixelX = [] { return 15; };
        toolkit::seams().twipsPerPixelY = [] { return 15; };
        window = std::make_unique<result::SummaryModel>();
        window->ClearDisplay();
        window->setInnerSize(InnerWidth, InnerHeight);
    }

    // The visible elements of one array that the add operations have configured (the spare is hidden).
    static std::vector<const toolkit::Element*> shown(const toolkit::ControlArray& array) {
        std::vector<const toolkit::Element*> result;
        for (const auto& element : array)
            if (element->Visible) result.push_back(element.get());
        return result;
    }
};

} // namespace resulttest
