#pragma once
// "Load New Shape": the shape library's list, the preview of the entry clicked, "Apply
// Selected Shape" (from step 1 or after the last step, as the opener chose), "Close", "Keep
// this window Open" and the "Select Fixtures by Groups" menu. A view over ShapeLibraryModel;
// applying goes through the shape files' apply.

#include "engine/core/Notice.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace brillor {

class ShapeLibraryModel;
class ShapePreviewView;

class dialogFileShapes : public QWidget {
    Q_OBJECT
public:
    // apply(file name of the entry, append): true when the shape was applied.
    dialogFileShapes(ShapeLibraryModel& model, std::function<bool(const std::string& entry, bool append)> apply,
                     QWidget* parent = nullptr);
    ~dialogFileShapes() override;

    // The list and preview from the model.
    void sync();

    // The "Select Fixtures" button: the groups menu; unheard: nothing.
    Notice<> selectFixtures;

    QMenuBar* menu;
    QListWidget* File1;
    ShapePreviewView* Picture1;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QCheckBox* chkKeepWindowOpen;

private:
    ShapeLibraryModel& model_;
    std::function<bool(const std::string&, bool)> apply_;
    Subscription changed_;
};

} // namespace brillor
