/*
 * Keeps each element in its own heap allocation, so references handed out by Load and take survive
 * the vector growing. Every element gets a serial from one shared counter.
 */
#include "ControlArray.h"

namespace toolkit {

quint64 nextElementSerial() {
    // Serials start at 1, so a design serial of 0 means not yet numbered.
    static quint64 serial = 0; // the window toolkit lives on the one GUI thread
    return ++serial;
}

ControlArray::ControlArray(Element design) {
    design.Index = 0;
    if (design.serial == 0) design.serial = nextElementSerial();
    m_elements.push_back(std::make_unique<Element>(std::move(design)));
}

Element& ControlArray::Load() {
    // Copies element 0, never the last element.
    auto copy = std::make_unique<Element>(*m_elements.front());
    copy->Index = Count();
    copy->Visible = false;
    copy->serial = nextElementSerial();
    m_elements.push_back(std::move(copy));
    return *m_elements.back();
}

Element& ControlArray::take() {
    Load();
    // After the load there are n + 1 elements, so this is the former last one: on a fresh array,
    // take returns element 0.
    return (*this)[Count() - 2];
}

void ControlArray::unloadAdded() {
    while (m_elements.size() > 1)
        m_elements.pop_back();
}

} // namespace toolkit
