// A/B compare: two complete settings of the parameter image, one of them live in the model.
#pragma once

#include "lunitcontrol.h"

#include <array>

// The live setting is the one the model holds; the other is kept here. Switching keeps the live
// setting and sends the unit only the parameters in which the other one differs, in the order of
// a preset load. Until the other setting has been set (by a switch or a copy) it follows the live one.
class LAbCompare {
public:
    enum Slot { A = 0, B = 1 };

    Slot Active() const { return m_active; }
    // The kept setting of a slot; for the live slot, what it held when it was last left.
    const LUnitControl::Image &Stored(Slot s) const { return m_slots[s]; }
    bool IsSet(Slot s) const { return m_set[s]; }

    // Makes `s` live; returns the number of commands sent (0 when it already is).
    std::size_t Select(Slot s, LUnitControl &model, const LUnitControl::SendFn &send);
    std::size_t Switch(LUnitControl &model, const LUnitControl::SendFn &send)
    {
        return Select(m_active == A ? B : A, model, send);
    }
    // Copies one setting over the other. When the target is live, the unit is sent the differences.
    std::size_t Copy(Slot from, Slot to, LUnitControl &model, const LUnitControl::SendFn &send);
    // Forgets the other setting (it follows the live one again).
    void Reset();

private:
    std::array<LUnitControl::Image, 2> m_slots{};
    std::array<bool, 2> m_set{};
    Slot m_active = A;
};
