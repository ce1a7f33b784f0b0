// A/B compare of two settings through load-order differences.
#include "labcompare.h"

#include "limagediff.h"

std::size_t LAbCompare::Select(Slot s, LUnitControl &model, const LUnitControl::SendFn &send)
{
    if (s == m_active)
        return 0;
    const LUnitControl::Image live = fx4::FullImage(model);
    // When the target slot was never set it takes the live image, so switching to it sends
    // nothing, because ApplyImageDifferences then compares the live image with itself.
    const LUnitControl::Image target = m_set[s] ? m_slots[s] : live;
    // The live image is stored in the slot being left before m_active moves, so switching back
    // later restores exactly this setting.
    m_slots[m_active] = live;
    m_set[m_active] = true;
    m_slots[s] = target;
    m_set[s] = true;
    m_active = s;
    return fx4::ApplyImageDifferences(model, target, send);
}

std::size_t LAbCompare::Copy(Slot from, Slot to, LUnitControl &model, const LUnitControl::SendFn &send)
{
    if (from == to)
        return 0;
    // The live slot is read from the model, since its stored copy is only what it held when last
    // left; an unset source follows the live setting too.
    const LUnitControl::Image source = from == m_active ? fx4::FullImage(model)
                                       : m_set[from]      ? m_slots[from]
                                                          : fx4::FullImage(model);
    m_slots[to] = source;
    m_set[to] = true;
    // A copy into the kept slot only changes what is stored; the unit hears nothing until that
    // slot is selected.
    if (to != m_active)
        return 0;
    return fx4::ApplyImageDifferences(model, source, send);
}

void LAbCompare::Reset()
{
    m_set = {};
}
