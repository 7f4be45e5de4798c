#pragma once

#include <QIcon>

#include <vector>

namespace vorlin {

// The images of the item tree, which the Icon list offers too, by index. Some indices
// carry a meaning: 5 a program to run, 6 a completion, 7 the calculator, 14 a search,
// 19 a folder, 61 a replacement; the others are plain marks in colours and shapes for the
// user to tell items apart by.
class ItemImageList {
  public:
    static constexpr int kCount = 64;

    ItemImageList();

    // The image of an index; an empty icon for an index out of range.
    const QIcon& Image(int index) const;
    int Count() const { return static_cast<int>(images_.size()); }

  private:
    std::vector<QIcon> images_;
    QIcon none_;
};

}  // namespace vorlin
