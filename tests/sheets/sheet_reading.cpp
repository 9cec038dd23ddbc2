/*
 * Runs the sheets program and the poppler tools as child processes, and turns the text of the
 * resulting PDF back into data that tests can check. The PDF is split into page texts, from which
 * a line-by-line reader collects the tasks of each form and the answer key. Arithmetic printed on
 * a sheet can be evaluated again, together with a bound on how far rounded numbers may shift its
 * result. The functions that use poppler give empty text when a tool is absent, so
 * popplerToolsPresent should be asked first.
 */
#include "sheet_reading.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

QString sheetsProgram()
{
    // The path is a macro set by the build, which must define it as a string literal.
    return QStringLiteral(KESTRIN1_SHEETS_PROGRAM);
}

QString popplerTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

ProgramRun runSheets(const QStringList &arguments, QProcessEnvironment environment)
{
    // One directory serves all runs and is removed when the test program ends.
    static QTemporaryDir runtimeDir;
    // The XDG standard requires a runtime directory that only its owner can enter; Qt may
    // otherwise print a warning, which would end up in the captured standard error.
    QFile::setPermissions(runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(sheetsProgram(), arguments);
    ProgramRun run;
    // Also false when the program could not be started. In both cases the caller gets a ProgramRun
    // with its default values and no output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no meaning, so -1 stands for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

namespace {

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(popplerTool(tool), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList pdfPages(const QString &pdf)
{
    // The -layout option keeps columns side by side as on the page, which the line patterns of
    // readSheetText rely on; the final "-" sends the text to standard output.
    QStringList pages =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
            .split(QChar(u'\f'));
    // pdftotext ends every page with a form feed, so "a\fb\f" splits into three pieces, and the
    // last, empty one is no page.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

QString pdfPageSize(const QString &pdf)
{
    // Multiline mode lets ^ and $ match at each line of the pdfinfo output. Without a match the
    // result is an empty string.
    static const QRegularExpression size(QStringLiteral("^Page size:\\s*(.*)$"),
                                         QRegularExpression::MultilineOption);
    return size.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The current form and whether the key has begun carry over from line to line and across pages, so
// a task that continues on the next page still belongs to its form. The first pattern that fits
// decides what a line is, and other lines are ignored.
SheetText readSheetText(const QStringList &pages)
{
    static const QRegularExpression formHeader(
        QStringLiteral("Kestrin1 worksheet\\s+Form ([A-Z])\\s+Set (\\S+)"));
    static const QRegularExpression keyHeader(QStringLiteral("^\\s*Answer key\\s+Set (\\S+)\\s*$"));
    static const QRegularExpression keyForm(QStringLiteral("^\\s*Form ([A-Z])\\s*$"));
    static const QRegularExpression heading(
        QStringLiteral("^\\s*(\\d+)\\. ([A-Z][a-z ]+[a-z])\\s*$"));
    // Right of a narrow figure, the values share their lines with its vertex names.
    static const QRegularExpression givenLine(QStringLiteral("(?:^|\\s)Given:(.*)$"));
    static const QRegularExpression askedLine(QStringLiteral("(?:^|\\s)Find:(.*)$"));
    // Applied repeatedly: "a = 3 b = 4" gives the pairs a, 3 and b, 4.
    static const QRegularExpression entry(QStringLiteral("\\s*([^=]+?)\\s*=\\s*(\\S+)"));
    // The gap of two or more spaces separates the value from the working: "  x = 5  3 + 2" gives
    // x, 5 and "3 + 2".
    static const QRegularExpression keyLine(
        QStringLiteral("^\\s+(.+?) = (\\S+)\\s{2,}(\\S.*?)\\s*$"));

    SheetText text;
    bool inKey = false;
    QString form;
    for (int pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        for (const QString &line : pages[pageIndex].split(u'\n')) {
            QRegularExpressionMatch m;
            if ((m = formHeader.match(line)).hasMatch()) {
                inKey = false;
                form = m.captured(1);
                text.codes << m.captured(2);
                // Creates the entry, so a form without tasks is listed too; a header repeated on a
                // later page leaves the tasks found so far in place.
                text.forms[form];
            } else if ((m = keyHeader.match(line)).hasMatch()) {
                inKey = true;
                // Until a form line follows, headings in the key belong to no form and are
                // skipped.
                form.clear();
                text.codes << m.captured(1);
            } else if (inKey && (m = keyForm.match(line)).hasMatch()) {
                form = m.captured(1);
            } else if ((m = heading.match(line)).hasMatch() && !form.isEmpty()) {
                if (inKey) {
                    // Both page numbers start at the heading's page; the second moves on as later
                    // lines of the task are found.
                    text.key[form].append(
                        {pageIndex, pageIndex, m.captured(1).toInt(), m.captured(2), {}});
                } else {
                    text.forms[form].append(
                        {pageIndex, pageIndex, m.captured(1).toInt(), m.captured(2), {}, {}});
                }
            } else if (!inKey && !text.forms[form].isEmpty() &&
                       (m = givenLine.match(line)).hasMatch()) {
                auto it = entry.globalMatch(m.captured(1));
                while (it.hasNext()) {
                    const QRegularExpressionMatch e = it.next();
                    text.forms[form].back().given.append({e.captured(1), e.captured(2)});
                }
                text.forms[form].back().lastPage = pageIndex;
            } else if (!inKey && !text.forms[form].isEmpty() &&
                       (m = askedLine.match(line)).hasMatch()) {
                // "a = b =" splits into a, b and an empty rest. Whatever follows the last equals
                // sign is no name, so it is removed.
                QStringList names = m.captured(1).split(u'=');
                names.removeLast();
                for (const QString &name : names) {
                    text.forms[form].back().asked << name.trimmed();
                }
                text.forms[form].back().lastPage = pageIndex;
            } else if (inKey && !form.isEmpty() && !text.key[form].isEmpty() &&
                       (m = keyLine.match(line)).hasMatch()) {
                text.key[form].back().lines.append({m.captured(1), m.captured(2), m.captured(3)});
                text.key[form].back().lastPage = pageIndex;
            }
        }
    }
    return text;
}

std::optional<double> sheetNumber(const QString &text, QChar decimalSeparator)
{
    QString digits = text.trimmed();
    if (digits.endsWith(u'\u00b0')) {
        digits.chop(1);
    }
    digits.replace(decimalSeparator, u'.');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

namespace {

// A recursive descent over the worked lines' notation: + − · /, ², √(...), sin and cos of an
// angle in degrees, arcsin(...) in degrees, 180°.
class Expression
{
public:
    Expression(const QString &text, QChar separator) : text_(text), separator_(separator) {}

    // The value with number `moved` (none: -1) moved by `by`.
    std::optional<double> value(int moved = -1, double by = 0.0)
    {
        // Starts over on each call so that one object can evaluate the text many times. The list
        // of rounded numbers is kept, as recompute reads it between calls.
        at_ = 0;
        number_ = 0;
        moved_ = moved;
        by_ = by;
        failed_ = false;
        const double v = sum();
        skipSpaces();
        // Text left over after a complete sum makes the whole expression invalid.
        if (failed_ || at_ != text_.size()) {
            return std::nullopt;
        }
        return v;
    }

    // The numbers with decimals, whose texts may be rounded.
    const std::vector<int> &roundedNumbers() const { return rounded_; }

private:
    void skipSpaces()
    {
        while (at_ < text_.size() && text_[at_].isSpace()) {
            ++at_;
        }
    }
    bool take(const QString &token)
    {
        // Spaces are skipped even when the token does not fit, which lets the callers try one
        // token after another from the same place.
        skipSpaces();
        if (text_.mid(at_, token.size()) == token) {
            at_ += token.size();
            return true;
        }
        return false;
    }
    double sum()
    {
        // Terms are combined from the left: 8 − 3 − 2 gives 3. The minus is U+2212, so a plain
        // hyphen ends the sum.
        double v = product();
        while (!failed_) {
            if (take(QStringLiteral("+"))) {
                v += product();
            } else if (take(QStringLiteral("\u2212"))) {
                v -= product();
            } else {
                break;
            }
        }
        return v;
    }
    double product()
    {
        double v = factor();
        while (!failed_) {
            if (take(QStringLiteral("\u00b7"))) {
                v *= factor();
            } else if (take(QStringLiteral("/"))) {
                v /= factor();
            } else {
                break;
            }
        }
        return v;
    }
    double factor()
    {
        constexpr double degree = std::numbers::pi / 180.0;
        double v = 0.0;
        if (take(QStringLiteral("sin "))) {
            // The argument is a single factor, so "sin 30° · 2" is twice the sine of 30°, not the
            // sine of 60°.
            return std::sin(factor() * degree);
        }
        if (take(QStringLiteral("cos "))) {
            return std::cos(factor() * degree);
        }
        if (take(QStringLiteral("arcsin("))) {
            v = std::asin(sum()) / degree;
            failed_ |= !take(QStringLiteral(")"));
        } else if (take(QStringLiteral("\u221a("))) {
            v = std::sqrt(sum());
            failed_ |= !take(QStringLiteral(")"));
        } else if (take(QStringLiteral("("))) {
            v = sum();
            failed_ |= !take(QStringLiteral(")"));
        } else {
            v = number();
        }
        // The square belongs to the number or bracket just before it: 2 · 3² gives 18.
        if (take(QStringLiteral("\u00b2"))) {
            v *= v;
        }
        return v;
    }
    double number()
    {
        skipSpaces();
        const qsizetype start = at_;
        while (at_ < text_.size() && (text_[at_].isDigit() || text_[at_] == separator_)) {
            ++at_;
        }
        const QString digits = text_.mid(start, at_ - start);
        const std::optional<double> v = sheetNumber(digits, separator_);
        if (!v) {
            // The flag stops the loops in sum and product, and value() then discards the 0.0
            // returned here.
            failed_ = true;
            return 0.0;
        }
        // Numbers are counted in reading order, so an index means the same number in each
        // evaluation.
        const int index = number_++;
        // Angles are whole degrees, exact; a length or a ratio may be a rounded text, a whole
        // one too ("29" for 28.9998).
        const bool degrees = take(QStringLiteral("\u00b0"));
        // The search keeps an index from being added again when the text is evaluated repeatedly.
        if (!degrees && std::find(rounded_.begin(), rounded_.end(), index) == rounded_.end()) {
            rounded_.push_back(index);
        }
        return index == moved_ ? *v + by_ : *v;
    }

    QString text_;
    QChar separator_;
    qsizetype at_ = 0;
    int number_ = 0;
    int moved_ = -1;
    double by_ = 0.0;
    bool failed_ = false;
    std::vector<int> rounded_;
};

} // namespace

std::optional<Recomputed> recompute(const QString &numbers, QChar decimalSeparator)
{
    Expression expression(numbers, decimalSeparator);
    const std::optional<double> value = expression.value();
    // Rejects unreadable text as well as results such as a division by zero or the arcsine of a
    // value above 1.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    double slack = 0.0;
    for (int index : expression.roundedNumbers()) {
        // Half a unit of the third decimal, tried in both directions because the effect need not
        // be symmetric.
        for (double by : {-0.0005, 0.0005}) {
            if (const std::optional<double> moved = expression.value(index, by)) {
                // If a move makes a root or arcsine undefined, the NaN compares false and std::max
                // keeps the earlier slack.
                slack = std::max(slack, std::abs(*moved - *value));
            }
        }
    }
    // The moves of the numbers add up at worst.
    return Recomputed{*value, slack * double(expression.roundedNumbers().size())};
}

bool popplerToolsPresent(const QStringList &tools)
{
    for (const QString &tool : tools) {
        if (popplerTool(tool).isEmpty()) {
            // KESTRIN1_NO_SKIP only changes the printed word; the result is false either way, at
            // the first missing tool.
            std::printf("%s: %s is missing: install poppler-utils (tools/packages.txt)\n",
                        qEnvironmentVariableIsSet("KESTRIN1_NO_SKIP") ? "FAIL" : "SKIP",
                        qPrintable(tool));
            return false;
        }
    }
    return true;
}
