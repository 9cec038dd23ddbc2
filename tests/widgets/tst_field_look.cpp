#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/answer_panel.h"
#include "widgets/answer_field.h"
#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QtTest>

namespace {

QPalette namedPalette(const QString &name)
{
    return name == "dark" ? darkPalette() : QApplication::style()->standardPalette();
}

// The colour inside the field's frame, left of its right-aligned text.
QColor background(QLineEdit *edit)
{
    const QImage image = edit->grab().toImage();
    return image.pixelColor(16, image.height() / 2);
}

double luminance(const QColor &colour)
{
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

// A style and a palette for the whole application for one test, put back afterwards.
class LookSetting
{
public:
    LookSetting(const QString &style, const QString &palette)
        : previousStyle(styleInUse()), previousPalette(QApplication::palette())
    {
        useStyle(style);
        QApplication::setPalette(namedPalette(palette));
    }
    ~LookSetting()
    {
        useStyle(previousStyle);
        QApplication::setPalette(previousPalette);
    }

private:
    QString previousStyle;
    QPalette previousPalette;
};

void addStylesAndPalettes()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("palette");
    for (const char *style : {"Fusion", "Windows"}) {
        for (const char *palette : {"light", "dark"}) {
            QTest::addRow("%s, %s", style, palette) << style << palette;
        }
    }
}

// The field's left strip, where the sign is drawn, in grey levels: what an eye that cannot tell
// red from green still sees.
QImage greyStrip(QWidget *edit, qreal ratio = 1)
{
    QImage image(edit->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    edit->render(&image);
    return image.copy(0, 0, int(16 * ratio), image.height())
        .convertToFormat(QImage::Format_Grayscale8);
}

// Whether any 2 x 2 block of the image, on the even grid, holds more than one grey level.
bool hasFineDetail(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class FieldLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lockedFieldTakesTheWindowColour_data();
    void lockedFieldTakesTheWindowColour();
    void lockedLookFollowsAPaletteSwitch_data();
    void lockedLookFollowsAPaletteSwitch();
    void markedFieldsShowTheirVerdict_data();
    void markedFieldsShowTheirVerdict();
    void marksGoWithTheNextExerciseAndANewTest();
    void noMarksWhenTheCheckEndsOnAnError_data();
    void noMarksWhenTheCheckEndsOnAnError();
    void lockedFieldTakesNoMark();
    void editingTakesTheMarkAway_data();
    void editingTakesTheMarkAway();
    void emptyAskedFieldIsMarkedFalse();
    void tintFollowsABaseOnlyPaletteChange();
    void signsTellTheVerdictWithoutColour_data();
    void signsTellTheVerdictWithoutColour();
};

void FieldLookTest::initTestCase()
{
    // The style the program installs at start-up.
    installFieldFrameStyle();
    QVERIFY(qobject_cast<const FieldFrameStyle *>(QApplication::style()));
}

// One field alone: locked it shows the window colour, opened again its own base.
void FieldLookTest::lockedFieldTakesTheWindowColour_data()
{
    addStylesAndPalettes();
}

void FieldLookTest::lockedFieldTakesTheWindowColour()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    const LookSetting setting(style, palette);
    AnswerField edit;
    edit.resize(75, 31);
    const QColor base = QApplication::palette().color(QPalette::Base);
    const QColor window = QApplication::palette().color(QPalette::Window);
    QVERIFY(base != window);
    QCOMPARE(background(&edit), base);

    edit.setReadOnly(true);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(edit.palette().color(group, QPalette::Base),
                 QApplication::palette().color(group, QPalette::Window));
    }
    QCOMPARE(background(&edit), window);

    edit.setReadOnly(false);
    QVERIFY(!edit.testAttribute(Qt::WA_SetPalette));
    QCOMPARE(background(&edit), base);
}

// Through the window: the given field looks locked, the open ones do not, also after the
// palette changes from light to dark or back while the exercise is on screen.
void FieldLookTest::lockedLookFollowsAPaletteSwitch_data()
{
    addStylesAndPalettes();
}

void FieldLookTest::lockedLookFollowsAPaletteSwitch()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    const LookSetting setting(style, palette == "dark" ? "light" : "dark");
    auto window = makeWindow();
    openThreeFourFive(*window, "", "");
    QApplication::setPalette(namedPalette(palette));
    QCoreApplication::processEvents();

    const QColor base = QApplication::palette().color(QPalette::Base);
    const QColor windowColour = QApplication::palette().color(QPalette::Window);
    QCOMPARE(background(window->edT1ab), windowColour);
    QCOMPARE(background(window->edT1ac), base);
    QCOMPARE(background(window->edT1bc), base);
}

void FieldLookTest::markedFieldsShowTheirVerdict_data()
{
    addStylesAndPalettes();
}

void FieldLookTest::markedFieldsShowTheirVerdict()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    pictureFolder pictures;
    const LookSetting setting(style, palette == "dark" ? "light" : "dark");
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "4.1");
    QVERIFY(!pressButton(*window).shown);
    QApplication::setPalette(namedPalette(palette));
    QCoreApplication::processEvents();

    // Nothing else of the check changes.
    QCOMPARE(window->edT1ac->text(), QString("3"));
    QCOMPARE(window->edT1bc->text(), QString("4.1"));
    QCOMPARE(window->btTest->text(), QString("Next"));
    QCOMPARE(window->correctCount(), 0);

    QCOMPARE(window->edT1ac->mark(), FieldMark::Correct);
    QCOMPARE(window->edT1bc->mark(), FieldMark::False);
    QCOMPARE(window->edT1ac->accessibleDescription(), QString("correct"));
    QCOMPARE(window->edT1bc->accessibleDescription(), QString("false"));

    const QColor base = QApplication::palette().color(QPalette::Base);
    const QColor text = QApplication::palette().color(QPalette::Text);
    const QColor right = background(window->edT1ac);
    const QColor wrong = background(window->edT1bc);
    QVERIFY(right != base);
    QVERIFY(wrong != base);
    QVERIFY(right != wrong);
    QVERIFY2(right.green() > right.red() && wrong.red() > wrong.green(),
             qPrintable(right.name() + " " + wrong.name()));
    // The tint stays on the side of the palette's own background, so the text still reads.
    for (const QColor &tint : {right, wrong}) {
        QVERIFY2(std::abs(luminance(tint) - luminance(text)) > 0.4,
                 qPrintable(tint.name() + " behind " + text.name()));
    }
}

void FieldLookTest::marksGoWithTheNextExerciseAndANewTest()
{
    pictureFolder pictures;
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "5");
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->edT1bc->mark(), FieldMark::False);

    // The next exercise shows the same fields again, unmarked.
    QVERIFY(!pressButton(*window).shown);
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (const auto &row : window->edits()) {
        for (AnswerField *edit : row) {
            if (edit) {
                QCOMPARE(edit->mark(), FieldMark::None);
                QVERIFY(edit->accessibleDescription().isEmpty());
                if (!edit->isHidden() && !edit->isReadOnly()) {
                    QCOMPARE(background(edit), base);
                }
            }
        }
    }

    window->edits()[0][0]->setText("0");
    window->edits()[0][1]->setText("0");
    window->edits()[0][2]->setText("0");
    QVERIFY(!pressButton(*window).shown);
    window->mTestNew->trigger();
    for (const auto &row : window->edits()) {
        for (AnswerField *edit : row) {
            if (edit) {
                QCOMPARE(edit->mark(), FieldMark::None);
                if (!edit->isHidden() && !edit->isReadOnly()) {
                    QCOMPARE(background(edit), base);
                }
            }
        }
    }
}

void FieldLookTest::noMarksWhenTheCheckEndsOnAnError_data()
{
    QTest::addColumn<bool>("withPictures");
    QTest::addColumn<QString>("entry");
    QTest::newRow("refused entry") << true << "x";
    QTest::newRow("missing picture") << false << "4";
}

void FieldLookTest::noMarksWhenTheCheckEndsOnAnError()
{
    QFETCH(bool, withPictures);
    QFETCH(QString, entry);
    pictureFolder pictures(withPictures, withPictures);
    auto window = makeWindow();
    openThreeFourFive(*window, "3", entry);
    QVERIFY(pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Check"));
    QCOMPARE(window->edT1ac->mark(), FieldMark::None);
    QCOMPARE(window->edT1bc->mark(), FieldMark::None);
    QVERIFY(window->edT1ac->accessibleDescription().isEmpty());
}

void FieldLookTest::lockedFieldTakesNoMark()
{
    AnswerField edit;
    edit.resize(75, 31);
    edit.setReadOnly(true);
    const QColor locked = background(&edit);
    edit.setMark(FieldMark::False);
    QCOMPARE(edit.mark(), FieldMark::None);
    QVERIFY(edit.accessibleDescription().isEmpty());
    QCOMPARE(background(&edit), locked);
}

// The verdict was for the text that was checked: typed over, deleted or pasted into, the field
// shows no mark and a screen reader hears no verdict.
void FieldLookTest::editingTakesTheMarkAway_data()
{
    QTest::addColumn<bool>("rightField");
    QTest::addColumn<QString>("keys");
    QTest::newRow("right, typed over") << true << "99";
    QTest::newRow("wrong, mended") << false << "4";
    QTest::newRow("right, one more digit") << true << "+0";
}

void FieldLookTest::editingTakesTheMarkAway()
{
    QFETCH(bool, rightField);
    QFETCH(QString, keys);
    pictureFolder pictures;
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "5");
    QVERIFY(!pressButton(*window).shown);
    AnswerField *edited = rightField ? window->edT1ac : window->edT1bc;
    AnswerField *other = rightField ? window->edT1bc : window->edT1ac;
    const FieldMark otherMark = other->mark();
    QVERIFY(edited->mark() != FieldMark::None);

    if (keys.startsWith(u'+')) {
        edited->end(false);
        QTest::keyClicks(edited, keys.mid(1));
    } else {
        edited->selectAll();
        QTest::keyClicks(edited, keys);
    }
    QCOMPARE(edited->mark(), FieldMark::None);
    QVERIFY(edited->accessibleDescription().isEmpty());
    QCOMPARE(background(edited), QApplication::palette().color(QPalette::Base));
    // The other field keeps its verdict.
    QCOMPARE(other->mark(), otherMark);
    QVERIFY(!other->accessibleDescription().isEmpty());
}

// An asked field left empty counts as a wrong answer, and shows it.
void FieldLookTest::emptyAskedFieldIsMarkedFalse()
{
    pictureFolder pictures;
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "");
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->edT1ac->mark(), FieldMark::Correct);
    QCOMPARE(window->edT1bc->mark(), FieldMark::False);
    QCOMPARE(window->edT1bc->accessibleDescription(), QString("false"));
    QCOMPARE(window->correctCount(), 0);
}

// A palette that changes only the fields' background: the marked fields take their tint from the
// new one, as a window made under that palette shows it.
void FieldLookTest::tintFollowsABaseOnlyPaletteChange()
{
    pictureFolder pictures;
    const LookSetting setting(QStringLiteral("Fusion"), QStringLiteral("light"));
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "5");
    QVERIFY(!pressButton(*window).shown);
    const QColor rightBefore = background(window->edT1ac);
    const QColor wrongBefore = background(window->edT1bc);

    QPalette changed = QApplication::palette();
    changed.setColor(QPalette::Base, QColor(0xff, 0xf4, 0xc0));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();

    auto fresh = makeWindow();
    openThreeFourFive(*fresh, "3", "5");
    QVERIFY(!pressButton(*fresh).shown);
    QVERIFY(background(window->edT1ac) != rightBefore);
    QVERIFY(background(window->edT1bc) != wrongBefore);
    QCOMPARE(background(window->edT1ac), background(fresh->edT1ac));
    QCOMPARE(background(window->edT1bc), background(fresh->edT1bc));
}

// Right and wrong differ beside the number in grey levels alone, and the sign is drawn at the
// screen's pixel ratio rather than blown up.
void FieldLookTest::signsTellTheVerdictWithoutColour_data()
{
    addStylesAndPalettes();
}

void FieldLookTest::signsTellTheVerdictWithoutColour()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    pictureFolder pictures;
    const LookSetting setting(style, palette);
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "5");
    const QImage unmarked = greyStrip(window->edT1ac);
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->edT1ac->mark(), FieldMark::Correct);
    QCOMPARE(window->edT1bc->mark(), FieldMark::False);

    // Both fields show one digit at their right; their left strips differ only by the sign.
    window->edT1bc->setMark(FieldMark::None);
    window->edT1bc->setText(QStringLiteral("3"));
    window->edT1bc->setMark(FieldMark::False);
    const QImage right = greyStrip(window->edT1ac);
    const QImage wrong = greyStrip(window->edT1bc);
    QVERIFY(right != unmarked);
    QVERIFY(wrong != unmarked);
    QVERIFY(right != wrong);

    for (AnswerField *edit : {window->edT1ac, window->edT1bc}) {
        QVERIFY2(hasFineDetail(greyStrip(edit, 2)), qPrintable(edit->objectName()));
    }
}

QTEST_MAIN(FieldLookTest)
#include "tst_field_look.moc"
