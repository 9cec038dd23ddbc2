// The teacher's window and what it lays out: the class link's query for its choices and the
// whole link it copies; the boxes of every page's texts and figures inside the margins and
// clear of each other.

#include "sheet_reading.h"

#include "sheets/class_link.h"
#include "sheets/sheet_document.h"
#include "sheets/sheet_window.h"
#include "triangle/exercise_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// Drives the sheet window through its named child widgets, and writeSheet directly, and compares
// what they give with fixed links, file names and page geometry. Each _data function fills a table
// whose rows Qt Test feeds one by one to the function of the same name. initTestCase runs first
// and empties the settings, because the window test expects the default address before it types
// one. The link is checked first as plain functions, then through the window's edits, the
// clipboard and a second window. The layout test writes real PDFs into temporary folders and reads
// the boxes that writeSheet reports for them.
class SheetWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linksToTheForm_data();
    void linksToTheForm();
    void windowShowsTheQuery();
    void savesTheSheet();
    void boxesKeepInsideAndApart_data();
    void boxesKeepInsideAndApart();
};

void SheetWindowTest::initTestCase()
{
    // The window's kept address goes to a settings file of the test's own.
    QCoreApplication::setOrganizationName(QStringLiteral("kestrin1-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_sheet_window"));
    // A default QSettings finds its store by the organization and application names, so this must
    // come after both calls; earlier, it would clear some other store. An address kept by a
    // previous run would break windowShowsTheQuery, which starts from the default one.
    QSettings().clear();
    // When this fails, Qt Test runs none of the other test functions, so no layout is measured
    // with another typeface.
    QCOMPARE(loadSheetFaces(), QStringLiteral("Liberation Sans"));
}

void SheetWindowTest::linksToTheForm_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    // Every accepted address must end in this same query, so the rows differ in the address alone.
    // An empty link stands for a refused address.
    const QString query = QStringLiteral("types=3,4&code=K7Q2M&form=B");
    QTest::newRow("what tools/serve prints") << "http://127.0.0.1:8000/kestrin1.html"
                                             << "http://127.0.0.1:8000/kestrin1.html?" + query;
    QTest::newRow("a folder") << "https://school.example/maths/"
                              << "https://school.example/maths/kestrin1.html?" + query;
    // Ordinary URL resolution would replace the last segment, "maths", with the page's name; here
    // the segment must be kept and the name added after it.
    QTest::newRow("a folder without its slash")
        << "https://school.example/maths"
        << "https://school.example/maths/kestrin1.html?" + query;
    // With no scheme typed, http is expected, and a host without a path gets the page at its root.
    QTest::newRow("a host alone, typed bare") << "school.example"
                                              << "http://school.example/kestrin1.html?" + query;
    QTest::newRow("an old query dropped") << "http://host/kestrin1.html?types=0&code=AAAAA&form=A"
                                          << "http://host/kestrin1.html?" + query;
    QTest::newRow("not an address") << ""
                                    << "";
    // The scheme alone decides here: the path ends in the page's name, yet a file address gives no
    // link.
    QTest::newRow("a file") << "file:///home/teacher/kestrin1.html"
                            << "";
}

void SheetWindowTest::linksToTheForm()
{
    QFETCH(QString, address);
    QFETCH(QString, link);
    // The braces clear every flag, so exactly types 3 and 4 are chosen below.
    TypeSelection types{};
    types[3] = types[4] = true;
    // Forms are counted from 0, so 1 becomes form=B. The query is checked on its own first, so
    // that a failure in the next comparison points at the address.
    const QString query = classLinkQuery(types, QStringLiteral("K7Q2M"), 1);
    QCOMPARE(query, QStringLiteral("types=3,4&code=K7Q2M&form=B"));
    QCOMPARE(classLink(address, query), link);
}

void SheetWindowTest::windowShowsTheQuery()
{
    SheetOptions options;
    options.code = QStringLiteral("K7Q2M");
    SheetWindow window(options);
    auto *query = window.findChild<QLineEdit *>(QStringLiteral("query"));
    auto *forms = window.findChild<QSpinBox *>(QStringLiteral("forms"));
    auto *linkForm = window.findChild<QComboBox *>(QStringLiteral("linkForm"));
    auto *code = window.findChild<QLineEdit *>(QStringLiteral("code"));
    auto *copy = window.findChild<QPushButton *>(QStringLiteral("copyLink"));
    auto *save = window.findChild<QPushButton *>(QStringLiteral("savePdf"));
    // findChild returns null for a name that no child has, so a renamed widget stops the test here
    // instead of crashing it further down.
    QVERIFY(query && forms && linkForm && code && copy && save);
    // Only the code was set above; type 0 and form A come from the defaults of the options.
    QCOMPARE(query->text(), QStringLiteral("types=0&code=K7Q2M&form=A"));

    // Type 0 was the only one ticked, so this leaves nothing to put on a sheet: saving is disabled
    // and the query is empty.
    window.findChild<QCheckBox *>(QStringLiteral("type0"))->setChecked(false);
    QVERIFY(!save->isEnabled());
    QVERIFY(query->text().isEmpty());
    window.findChild<QCheckBox *>(QStringLiteral("type3"))->setChecked(true);
    window.findChild<QCheckBox *>(QStringLiteral("type4"))->setChecked(true);
    forms->setValue(3);
    // The list of link forms follows the number of forms: three forms give A, B and C, and index 1
    // below picks B.
    QCOMPARE(linkForm->count(), 3);
    linkForm->setCurrentIndex(1);
    QCOMPARE(query->text(), QStringLiteral("types=3,4&code=K7Q2M&form=B"));
    // Fewer forms keep the link's form where it still is one.
    forms->setValue(1);
    // Form B went with the second form, so the choice falls back to A.
    QCOMPARE(query->text(), QStringLiteral("types=3,4&code=K7Q2M&form=A"));
    // Three characters are too few for a set code, so neither a sheet nor a link can be made until
    // a full code is typed.
    code->setText(QStringLiteral("K7Q"));
    QVERIFY(!save->isEnabled() && !copy->isEnabled());
    code->setText(QStringLiteral("23XYZ"));
    QVERIFY(save->isEnabled());

    // No address has been typed yet, so the link copied here starts with the default one.
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("http://127.0.0.1:8000/kestrin1.html?types=3,4&code=23XYZ&form=A"));
    // The address is typed once: the next window starts from the last one a link was copied for.
    auto *address = window.findChild<QLineEdit *>(QStringLiteral("address"));
    address->setText(QStringLiteral("https://school.example/maths/"));
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("https://school.example/maths/kestrin1.html?types=3,4&code=23XYZ&form=A"));
    {
        // Built from the same options as the first window, which hold no typed address, so the
        // text found here can only come from the settings written when the link was copied.
        SheetWindow next(options);
        QCOMPARE(next.findChild<QLineEdit *>(QStringLiteral("address"))->text(),
                 QStringLiteral("https://school.example/maths/"));
    }
    const std::optional<SheetOptions> chosen = window.options();
    QVERIFY(chosen);
    QCOMPARE(chosen->code, QStringLiteral("23XYZ"));
    // The flags stand for types 0 to 4 in order, so the last two are types 3 and 4, as ticked
    // above.
    QCOMPARE(chosen->types, (TypeSelection{false, false, false, true, true}));
}

void SheetWindowTest::savesTheSheet()
{
    SheetOptions options;
    options.code = QStringLiteral("K7Q2M");
    SheetWindow window(options);
    auto *status = window.findChild<QLabel *>(QStringLiteral("status"));
    QTemporaryDir dir;
    window.saveTo(dir.filePath(QStringLiteral("sheet.pdf")));
    // The exact list also shows that no key file is written unless it is asked for.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.pdf")});
    QVERIFY(status->text().startsWith(QLatin1String("Saved ")));

    // With the key in a file of its own, it goes beside the sheet.
    window.findChild<QCheckBox *>(QStringLiteral("separateKey"))->setChecked(true);
    window.saveTo(dir.filePath(QStringLiteral("test.pdf")));
    // The first sheet is still in the folder. entryList sorts by name, and "-" comes before ".",
    // so the key is listed ahead of its own sheet.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("sheet.pdf"), QStringLiteral("test-key.pdf"),
                          QStringLiteral("test.pdf")}));
    QVERIFY(status->text().contains(QLatin1String("test-key.pdf")));
}

void SheetWindowTest::boxesKeepInsideAndApart_data()
{
    // The types travel as text for parseTypeList and the paper as an int that is cast back, so the
    // columns need no types of their own registered with Qt.
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("forms");
    QTest::addColumn<int>("paper");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("keyOfItsOwn");
    QTest::newRow("all, A4, 4 mm") << "0,1,2,3,4" << 20 << 3 << int(Paper::A4) << 4.0 << false;
    QTest::newRow("all, Letter, largest")
        << "0,1,2,3,4" << 40 << 2 << int(Paper::Letter) << largestScale(Paper::Letter) << true;
    QTest::newRow("similar, A4, largest")
        << "1" << 40 << 1 << int(Paper::A4) << largestScale(Paper::A4) << false;
    // Over a thousand figures at the largest scale: the widest the generators make fits.
    QTest::newRow("26 forms of 40, A4, largest")
        << "0,1,2,3,4" << 40 << 26 << int(Paper::A4) << largestScale(Paper::A4) << false;
    QTest::newRow("oblique, A4, 1 mm") << "3,4" << 40 << 2 << int(Paper::A4) << 1.0 << true;
}

void SheetWindowTest::boxesKeepInsideAndApart()
{
    QFETCH(QString, types);
    QFETCH(int, count);
    QFETCH(int, forms);
    QFETCH(int, paper);
    QFETCH(double, scale);
    QFETCH(bool, keyOfItsOwn);
    // Every row is laid out once for each code, so the same options are tried with three sets of
    // exercises.
    const QStringList codes{QStringLiteral("K7Q2M"), QStringLiteral("23456"),
                            QStringLiteral("ZYXWV")};
    for (const QString &code : codes) {
        SheetOptions options;
        // The optional is dereferenced without a check, so the table may hold only lists that
        // parseTypeList accepts.
        options.types = *parseTypeList(types);
        options.count = count;
        options.forms = forms;
        options.code = code;
        options.paper = Paper(paper);
        options.scale = scale;
        QTemporaryDir dir;
        // An empty key path asks for no separate key file, and keyPages must then come back empty.
        const SheetResult result =
            writeSheet(options, dir.filePath(QStringLiteral("sheet.pdf")),
                       keyOfItsOwn ? dir.filePath(QStringLiteral("key.pdf")) : QString());
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QVERIFY(!result.sheetPages.empty());
        QCOMPARE(result.keyPages.empty(), !keyOfItsOwn);
        // Key pages obey the same rules as sheet pages and are numbered on from them in a failure:
        // after four sheet pages, page 5 is the key's first.
        std::vector<PageBoxes> pages = result.sheetPages;
        pages.insert(pages.end(), result.keyPages.begin(), result.keyPages.end());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The sides are held to PageMargin with 0.01 of slack for rounding, while top and
            // bottom are held to 10.0 from the edge, whatever PageMargin is.
            const QRectF inside(
                QPointF(PageMargin - 0.01, 10.0),
                QPointF(pages[p].size.width() - PageMargin + 0.01, pages[p].size.height() - 10.0));
            const std::vector<QRectF> &boxes = pages[p].boxes;
            // Without this a page that reports no boxes would pass, since the loops below would
            // have nothing to check.
            QVERIFY(boxes.size() >= 3);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const QString where = QStringLiteral("%1, page %2, box %3 (%4, %5, %6 x %7)")
                                          .arg(code)
                                          .arg(p + 1)
                                          .arg(i)
                                          .arg(boxes[i].x())
                                          .arg(boxes[i].y())
                                          .arg(boxes[i].width())
                                          .arg(boxes[i].height());
                QVERIFY2(inside.contains(boxes[i]), qPrintable(where));
                // Stopping at j < i compares each pair once and keeps a box from being compared
                // with itself.
                for (std::size_t j = 0; j < i; ++j) {
                    // One box of the pair is shrunk by 0.05 on each side, so neighbours that touch
                    // or overlap by a rounding error pass: a box ending at 10 becomes 9.95 and
                    // clears one starting at 9.96, but not one starting at 9.9.
                    QVERIFY2(!boxes[j].adjusted(0.05, 0.05, -0.05, -0.05).intersects(boxes[i]),
                             qPrintable(where + QStringLiteral(" over box %1").arg(j)));
                }
            }
        }
    }
}

// The tests create widgets, so they need a QApplication. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
KESTRIN1_SHEET_TEST_MAIN(SheetWindowTest, QApplication)
#include "tst_sheet_window.moc"
