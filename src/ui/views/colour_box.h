#pragma once

#include <QComboBox>

#include <cstdint>

namespace vorlin {

class UserPrompts;

// A drop-down list of colours, each shown with a swatch: the sixteen standard colours, the
// colour the options hold when it is none of them, and "Custom ..." for any other colour.
// Colours are the options' values, 0x00BBGGRR.
class ColourBox final : public QComboBox {
    Q_OBJECT

  public:
    ColourBox(UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows the colour without telling anyone.
    void SetColour(std::int32_t colour);
    std::int32_t Colour() const { return colour_; }

  signals:
    // The user chose a colour.
    void ColourChosen(std::int32_t colour);

  private:
    void OnActivated(int index);
    int IndexOf(std::int32_t colour) const;
    void AddColour(std::int32_t colour, const QString& name, int position);

    UserPrompts& prompts_;
    std::int32_t colour_ = 0;
};

}  // namespace vorlin
