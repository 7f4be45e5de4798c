/*
 * Evaluates FExpression by handing it to a new ExpressionParser on each call, and the parser asks
 * back through ResolveName for every name it meets. Names are checked against the built-in
 * constants and functions first, then against variables_, a vector searched from the front that
 * keeps first-assignment order and lasts across evaluations until ClearVars.
 */
#include "calc/calculator.h"

#include <optional>

#include "calc/built_in_names.h"
#include "calc/parser.h"

namespace vorlin {

TCalculator::~TCalculator() = default;

double TCalculator::Evaluate() {
    // The parser copies the text, so each Evaluate reads FExpression as it stands at this call.
    ExpressionParser parser(*this, FExpression);
    return parser.EvaluateStatements();
}

void TCalculator::ClearVars() {
    variables_.clear();
}

std::u16string TCalculator::NameOf(std::size_t index) const {
    // at throws std::out_of_range for an index at or beyond VariableCount.
    return variables_.at(index).name;
}

std::size_t TCalculator::VariableCount() const {
    return variables_.size();
}

// Built-in names come first, so assigning "pi" stores a variable that reading "pi" never
// sees.
bool TCalculator::ResolveName(int use, std::u16string_view name, double& value) {
    switch (use) {
        case kReadName:
            if (const std::optional<double> constant = BuiltInConstant(name)) {
                value = *constant;
                return true;
            }
            return GetVariable(name, value);
        case kAssignName:
            SetVariable(name, value);
            return true;
        case kCallFunction:
            if (const std::optional<double> result = CallBuiltInFunction(name, value)) {
                value = *result;
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool TCalculator::GetVariable(std::u16string_view name, double& value) const {
    for (const Variable& variable : variables_) {
        if (variable.name == name) {
            value = variable.value;
            return true;
        }
    }
    return false;
}

void TCalculator::SetVariable(std::u16string_view name, double value) {
    for (Variable& variable : variables_) {
        if (variable.name == name) {
            variable.value = value;
            return;
        }
    }
    // An unknown name is appended, so the indexes of earlier variables never shift.
    variables_.push_back(Variable{std::u16string(name), value});
}

}  // namespace vorlin
