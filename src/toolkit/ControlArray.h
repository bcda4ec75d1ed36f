// A control array: element 0 comes from the design, every further element is a hidden copy of element 0.
#pragma once

#include "toolkit/Element.h"

#include <memory>
#include <vector>

namespace toolkit {

class ControlArray {
public:
    // `design` becomes element 0; its Index is set to 0.
    explicit ControlArray(Element design);

    [[nodiscard]] int Count() const { return static_cast<int>(m_elements.size()); }
    [[nodiscard]] Element& operator[](int index) { return *m_elements.at(static_cast<size_t>(index)); }
    [[nodiscard]] const Element& operator[](int index) const { return *m_elements.at(static_cast<size_t>(index)); }

    // Creates element Count as a hidden copy of element 0 (with its own serial) and returns it.
    Element& Load();

    // Takes an element for use: loads a new element, then hands out element Count - 2 (counted after the load).
    // So the first take configures element 0, and the array always ends in one hidden spare.
    Element& take();

    // Removes the added elements from the last one down; element 0 stays.
    void unloadAdded();

    // Iteration over every element, element 0 first. Pointers stay valid until the element is unloaded.
    [[nodiscard]] auto begin() const { return m_elements.begin(); }
    [[nodiscard]] auto end() const { return m_elements.end(); }

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace toolkit
