/// A diagnostic control that logs how many controls of its type are alive, for hunting leaks.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class CountInstanceControl : public Control {
public:
    explicit CountInstanceControl(std::string typeName = "CountInstanceControl");
    CountInstanceControl(const CountInstanceControl&) = delete;
    ~CountInstanceControl() override;

private:
    std::string _typeName;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeCountInstanceControlParts();

} // namespace Orvane::Interface
