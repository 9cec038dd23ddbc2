/*
 * Builds the teacher's form and turns what it holds into a PDF or a class link. The widgets are
 * the only store of the choices: options() reads them afresh each time, and saving and link
 * building go through it. Changes to the types, count, forms, code, paper or link form end in
 * choicesChanged(), which refreshes the form list, the buttons, the link's query and the status
 * line. The constructor must have created every widget before that slot first runs, since it uses
 * them without null checks.
 */
#include "sheets/sheet_window.h"

#include "sheets/class_link.h"
#include "sheets/sheet_document.h"
#include "triangle/exercise_set.h"
#include "triangle/exercise_types.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

SheetWindow::SheetWindow(const SheetOptions &options, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Kestrin1 sheets"));

    auto *typesBox = new QGroupBox(QStringLiteral("Exercises"));
    auto *typesLayout = new QVBoxLayout(typesBox);
    for (int t = 0; t < ExerciseTypeCount; ++t) {
        typeBoxes_[t] = new QCheckBox(QString::fromUtf8(ExerciseNames[t]));
        typeBoxes_[t]->setObjectName(QStringLiteral("type%1").arg(t));
        typeBoxes_[t]->setChecked(options.types[t]);
        typesLayout->addWidget(typeBoxes_[t]);
        // Connected after setChecked(), so that the initial tick does not call choicesChanged()
        // while linkForm_ and others are still null.
        connect(typeBoxes_[t], &QCheckBox::toggled, this, &SheetWindow::choicesChanged);
    }

    count_ = new QSpinBox;
    count_->setObjectName(QStringLiteral("count"));
    count_->setRange(FewestExercises, MostExercises);
    count_->setValue(options.count);
    forms_ = new QSpinBox;
    forms_->setObjectName(QStringLiteral("forms"));
    forms_->setRange(1, MostForms);
    forms_->setValue(options.forms);
    code_ = new QLineEdit(options.code);
    code_->setObjectName(QStringLiteral("code"));
    // The pattern accepts 0 up to SetCodeLength characters, so a code can be typed or deleted one
    // character at a time. Whether it is whole is decided by parseSetCode() in options().
    code_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[%1]{0,%2}").arg(QLatin1String(SetCodeAlphabet)).arg(SetCodeLength)),
        code_));
    auto *newCode = new QPushButton(QStringLiteral("New code"));
    // Setting the text emits textChanged, so the link's query follows the new code.
    connect(newCode, &QPushButton::clicked, this, [this] { code_->setText(newSetCode()); });
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addWidget(newCode);
    paper_ = new QComboBox;
    paper_->setObjectName(QStringLiteral("paper"));
    paper_->addItem(paperName(Paper::A4));
    paper_->addItem(paperName(Paper::Letter));
    // The order of the two items matters: here, in options() and in paperChanged(), index 1 means
    // Letter and anything else A4.
    paper_->setCurrentIndex(options.paper == Paper::Letter ? 1 : 0);
    scale_ = new QDoubleSpinBox;
    scale_->setObjectName(QStringLiteral("scale"));
    scale_->setDecimals(2);
    scale_->setSingleStep(0.5);
    scale_->setSuffix(QStringLiteral(" mm per unit"));
    // Rounded down to the two decimals the box holds; rounding to nearest could exceed the text
    // width. For A4, 210 - 2 * 20 = 170 mm over 42 units is 4.047..., which becomes 4.04, while
    // 4.05 would need 170.1 mm.
    scale_->setRange(SmallestScale, std::floor(largestScale(options.paper) * 100.0) / 100.0);
    scale_->setValue(options.scale);
    separateKey_ = new QCheckBox(QStringLiteral("Answer key in a file of its own"));
    separateKey_->setObjectName(QStringLiteral("separateKey"));

    auto *sheetForm = new QFormLayout;
    sheetForm->addRow(QStringLiteral("Exercises on a sheet:"), count_);
    sheetForm->addRow(QStringLiteral("Forms:"), forms_);
    sheetForm->addRow(QStringLiteral("Set code:"), codeRow);
    sheetForm->addRow(QStringLiteral("Paper:"), paper_);
    sheetForm->addRow(QStringLiteral("Scale:"), scale_);
    sheetForm->addRow(QString(), separateKey_);

    save_ = new QPushButton(QStringLiteral("Save PDF\u2026"));
    save_->setObjectName(QStringLiteral("savePdf"));
    connect(save_, &QPushButton::clicked, this, &SheetWindow::savePdf);

    auto *linkBox = new QGroupBox(QStringLiteral("Class link"));
    linkForm_ = new QComboBox;
    linkForm_->setObjectName(QStringLiteral("linkForm"));
    // The page's address is typed once: the last one a link was copied for is kept.
    address_ = new QLineEdit(
        QSettings()
            .value(QStringLiteral("classLink/address"), QLatin1String(DefaultPageAddress))
            .toString());
    address_->setObjectName(QStringLiteral("address"));
    query_ = new QLineEdit;
    query_->setObjectName(QStringLiteral("query"));
    query_->setReadOnly(true);
    copyLink_ = new QPushButton(QStringLiteral("Copy link"));
    copyLink_->setObjectName(QStringLiteral("copyLink"));
    connect(copyLink_, &QPushButton::clicked, this, &SheetWindow::copyLink);
    auto *linkForm = new QFormLayout(linkBox);
    linkForm->addRow(QStringLiteral("Form:"), linkForm_);
    linkForm->addRow(QStringLiteral("Page's address:"), address_);
    linkForm->addRow(QStringLiteral("Link's query:"), query_);
    linkForm->addRow(QString(), copyLink_);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);

    // The widgets were made without a parent. Installing the layouts gives them to the window or
    // their group box, which then deletes them, so the member pointers own nothing.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(typesBox);
    top->addLayout(sheetForm);
    layout->addLayout(top);
    layout->addWidget(save_, 0, Qt::AlignRight);
    layout->addWidget(linkBox);
    layout->addWidget(status_);

    // These connections come last, when the fields have their starting values, and the direct call
    // below does the first refresh, filling the still empty linkForm_. The scale, separate key and
    // address are not connected, as neither the query nor the buttons' state depends on them.
    connect(count_, &QSpinBox::valueChanged, this, &SheetWindow::choicesChanged);
    connect(forms_, &QSpinBox::valueChanged, this, &SheetWindow::choicesChanged);
    connect(code_, &QLineEdit::textChanged, this, &SheetWindow::choicesChanged);
    connect(paper_, &QComboBox::currentIndexChanged, this, &SheetWindow::paperChanged);
    connect(linkForm_, &QComboBox::currentIndexChanged, this, &SheetWindow::choicesChanged);
    choicesChanged();
}

std::optional<SheetOptions> SheetWindow::options() const
{
    SheetOptions options;
    for (int t = 0; t < ExerciseTypeCount; ++t) {
        options.types[t] = typeBoxes_[t]->isChecked();
    }
    const std::optional<QString> code = parseSetCode(code_->text());
    if (!anyTicked(options.types) || !code) {
        return std::nullopt;
    }
    options.code = *code;
    options.count = count_->value();
    options.forms = forms_->value();
    options.paper = paper_->currentIndex() == 1 ? Paper::Letter : Paper::A4;
    options.scale = scale_->value();
    return options;
}

void SheetWindow::paperChanged()
{
    const Paper paper = paper_->currentIndex() == 1 ? Paper::Letter : Paper::A4;
    // A scale above the new maximum is pulled down to it by the spin box. Going back to the wider
    // paper raises the limit again, but not the scale.
    scale_->setMaximum(std::floor(largestScale(paper) * 100.0) / 100.0);
    choicesChanged();
}

void SheetWindow::choicesChanged()
{
    // The link's form follows the number of forms, keeping its letter where it can.
    const int form = std::max(0, linkForm_->currentIndex());
    // Rebuilt only when the number differs, with signals blocked, because clear() and addItem()
    // change the current index and would call this slot again halfway. With the third of four
    // forms chosen (index 2), going down to two forms gives min(2, 1) = 1, the second. On the
    // first run the index is -1, raised to 0 above.
    if (linkForm_->count() != forms_->value()) {
        const QSignalBlocker blocker(linkForm_);
        linkForm_->clear();
        for (int f = 0; f < forms_->value(); ++f) {
            linkForm_->addItem(formLetter(f));
        }
        linkForm_->setCurrentIndex(std::min(form, forms_->value() - 1));
    }
    const std::optional<SheetOptions> chosen = options();
    save_->setEnabled(chosen.has_value());
    copyLink_->setEnabled(chosen.has_value());
    if (!chosen) {
        // Cleared so that no query of earlier choices stays on show beside the disabled button.
        query_->clear();
        status_->setText(QStringLiteral("Tick at least one exercise type and give a code of %1 "
                                        "characters.")
                             .arg(SetCodeLength));
        return;
    }
    query_->setText(classLinkQuery(chosen->types, chosen->code, linkForm_->currentIndex()));
    // Also removes a "Saved" or "Copied" message, which spoke of the choices before this change.
    status_->clear();
}

void SheetWindow::savePdf()
{
    const std::optional<SheetOptions> chosen = options();
    if (!chosen) {
        return;
    }
    // The path is empty when the dialog is cancelled, and then nothing is written.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save PDF"),
        QDir::home().filePath(QStringLiteral("sheet-%1.pdf").arg(chosen->code)),
        QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty()) {
        saveTo(path);
    }
}

void SheetWindow::saveTo(const QString &path)
{
    // Read again here because saveTo() is public and can be called without savePdf() and its
    // check.
    const std::optional<SheetOptions> chosen = options();
    if (!chosen) {
        return;
    }
    QString keyPath;
    if (separateKey_->isChecked()) {
        const QFileInfo sheet(path);
        // completeBaseName() drops only the last suffix: "unit.2.pdf" gives "unit.2-key.pdf" in
        // the same folder. An empty keyPath means that no separate key was asked for.
        keyPath = sheet.dir().filePath(sheet.completeBaseName() + QStringLiteral("-key.pdf"));
    }
    const SheetResult result = writeSheet(*chosen, path, keyPath);
    if (!result.error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Save PDF"), result.error);
        return;
    }
    status_->setText(
        keyPath.isEmpty()
            ? QStringLiteral("Saved %1.").arg(QDir::toNativeSeparators(path))
            : QStringLiteral("Saved %1 and its key %2.")
                  .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keyPath)));
}

void SheetWindow::copyLink()
{
    // Built from the query on show, so the copied link matches what the teacher sees. An empty
    // result means the address was refused; the clipboard and the kept address then stay as they
    // were.
    const QString link = classLink(address_->text(), query_->text());
    if (link.isEmpty()) {
        status_->setText(
            QStringLiteral("\"%1\" is not a web address (http://...).").arg(address_->text()));
        return;
    }
    QGuiApplication::clipboard()->setText(link);
    // QSettings() finds its place by the organization and application names, which main() sets
    // before it builds the window.
    QSettings().setValue(QStringLiteral("classLink/address"), address_->text().trimmed());
    status_->setText(QStringLiteral("Copied %1").arg(link));
}
