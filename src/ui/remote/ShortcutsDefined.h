#pragma once
// "Shortcuts Defined": a fixed tool window listing the keyboard shortcuts, filled afresh
// at every opening; choosing a line does nothing. Its place is kept in windows.ini.

#include <QWidget>

#include <filesystem>

class QListWidget;

namespace brillor {

class ShortcutsDefined : public QWidget {
    Q_OBJECT
public:
    ShortcutsDefined(std::filesystem::path placementStore, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::filesystem::path placementStore_;
    QListWidget* list_ = nullptr;
};

} // namespace brillor
