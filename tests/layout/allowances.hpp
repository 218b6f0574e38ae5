#pragma once
// The short list of findings that are meant, each with its reason.
#include "layout_check.hpp"

#include <vector>

namespace layout_test {

const std::vector<layout_check::Allowance>& allowances();

}  // namespace layout_test
