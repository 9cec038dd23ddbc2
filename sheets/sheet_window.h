#pragma once

#include "sheets/sheet_options.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The teacher's window: the sheet's choices, "Save PDF…", and the class link of a form.
class SheetWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SheetWindow(const SheetOptions &options, QWidget *parent = nullptr);

    // The choices as they stand; none while no type is ticked or the code is not whole.
    std::optional<SheetOptions> options() const;
    // Writes the sheet to `path` (and its key beside it as NAME-key.pdf where asked), as "Save
    // PDF…" does once a file is chosen; the status line or an error box says how it went.
    void saveTo(const QString &path);

private:
    void paperChanged();
    void choicesChanged();
    void savePdf();
    void copyLink();

    std::array<QCheckBox *, ExerciseTypeCount> typeBoxes_{};
    QSpinBox *count_ = nullptr;
    QSpinBox *forms_ = nullptr;
    QLineEdit *code_ = nullptr;
    QComboBox *paper_ = nullptr;
    QDoubleSpinBox *scale_ = nullptr;
    QCheckBox *separateKey_ = nullptr;
    QComboBox *linkForm_ = nullptr;
    QLineEdit *address_ = nullptr;
    QLineEdit *query_ = nullptr;
    QPushButton *copyLink_ = nullptr;
    QPushButton *save_ = nullptr;
    QLabel *status_ = nullptr;
};
