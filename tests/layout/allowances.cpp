#include "allowances.hpp"

namespace layout_test {

using layout_check::Rule;

const std::vector<layout_check::Allowance>& allowances() {
    static const std::vector<layout_check::Allowance> list = {};
    return list;
}

}  // namespace layout_test
