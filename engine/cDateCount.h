#pragma once

#include "platform/Date.h"

#include <cstdint>

// Counts whole days between two dates. Interest runs from the day after the
// start date through the end date, so a sub-period from s to e (both included)
// counts TotalDays() + 1 days, and a whole span from the start date to the end
// date counts TotalDays() itself.
class cDateCount {
public:
    virtual ~cDateCount() = default;

    plat::Date startDate;
    plat::Date endDate;

    // Whole days from startDate to endDate; negative when endDate is earlier.
    virtual std::int32_t TotalDays() const;
    // Monday-to-Friday days from startDate up to, not including, endDate.
    virtual std::int32_t WorkDays() const;
    // Shows both counts in a message box.
    virtual void DoDate() const;
};
