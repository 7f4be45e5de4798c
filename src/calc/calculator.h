#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin {

// Text the calculator cannot read: "Syntax error." or an unknown function or variable.
class ECalculate : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An operation without a finite result: a division by zero, an overflow or an invalid
// operation. Nothing infinite or undefined ever leaves the calculator as a value.
class EArithmetic : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Evaluates the arithmetic typed by the user: expressions separated by ";" with decimal,
// hexadecimal and binary numbers, angles in degrees, comparison and bitwise operators,
// built-in constants and functions, and variables that keep their values from one
// evaluation to the next for as long as the calculator lives.
class TCalculator {
  public:
    // What ResolveName is asked to do with a name.
    static constexpr int kReadName = 0;
    static constexpr int kAssignName = 1;
    static constexpr int kCallFunction = 2;

    // The text to evaluate; the caller sets it before each Evaluate.
    std::u16string FExpression;

    TCalculator() = default;
    TCalculator(const TCalculator&) = default;
    TCalculator& operator=(const TCalculator&) = default;
    virtual ~TCalculator();

    // The value of the last expression of FExpression. Throws ECalculate for a syntax error
    // or an unknown name and EArithmetic for an arithmetic failure; either way the
    // evaluation has no partial result, although assignments made before the failure stay.
    double Evaluate();

    void ClearVars();
    // Variables in the order they were first assigned; names are lower-cased.
    std::u16string NameOf(std::size_t index) const;
    std::size_t VariableCount() const;

    // How the parser resolves a name, already lower-cased. kReadName: set value to the
    // constant or variable. kAssignName: store value under the name. kCallFunction: replace
    // value (the argument) by the function's result. Returns false for a name it does not
    // know; a derived calculator can add names and fall back on this one.
    virtual bool ResolveName(int use, std::u16string_view name, double& value);

  protected:
    bool GetVariable(std::u16string_view name, double& value) const;
    void SetVariable(std::u16string_view name, double value);

  private:
    struct Variable {
        std::u16string name;
        double value = 0;
    };

    std::vector<Variable> variables_;
};

}  // namespace vorlin
