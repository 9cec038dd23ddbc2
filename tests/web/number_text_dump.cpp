// Writes what the number texts make of the fuzz corpora and of a fixed sweep of values and
// entries, one result a line, so that two builds (the desktop's and the browser's, whose
// conversions come from different libraries) can be compared byte for byte.
//
//   number_text_dump <output file> <corpus folder>...

#include "runtime/errors.h"
#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "runtime/number_text.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

const std::array<NumberSettings, 4> Settings{{
    {u'.', u','},
    {u',', u'.'},
    {u',', QChar(0x00A0)},
    {u'.', QChar()},
}};

// Bit patterns, not %a: the C libraries write subnormals differently.
std::uint64_t bits(double x)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

void writeRead(std::FILE *out, const QString &text)
{
    try {
        const double value = StrToFloat(text);
        std::fprintf(out, "read %016" PRIx64 "\n", bits(value));
    } catch (const ConvertError &error) {
        std::fprintf(out, "refused %s\n", error.what());
    }
}

void writeShown(std::FILE *out, double x, int mostDecimals)
{
    std::fprintf(out, "value %016" PRIx64 " %s", bits(x), qPrintable(FormatValue(x)));
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        std::fprintf(out, " %s", qPrintable(FixedText(x, decimals)));
    }
    std::fputc('\n', out);
}

// Each corpus entry as the fuzzer reads it: the first byte picks the settings, the rest is the
// entry and, from its first eight bytes, a double; here under every setting.
void dumpCorpus(std::FILE *out, const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(out, "unreadable %s\n", qPrintable(name));
            continue;
        }
        const QByteArray data = file.readAll();
        std::fprintf(out, "corpus %s\n", qPrintable(name));
        if (data.isEmpty()) {
            continue;
        }
        const QString entry = QString::fromUtf8(data.mid(1));
        for (const NumberSettings &settings : Settings) {
            SetNumberSettings(settings);
            writeRead(out, entry);
            if (data.size() >= 9) {
                double x = 0;
                std::memcpy(&x, data.constData() + 1, sizeof x);
                writeShown(out, x, 20);
            }
        }
    }
}

// Values of every kind (raw bit patterns, decimals near a rounding tie, small and large whole
// numbers) shown with every precision the program uses and read back; and entries of many
// digits and exponents read.
void dumpSweep(std::FILE *out, int count)
{
    // Literals, not pow(): the two C libraries' pow() may differ in the last bit.
    constexpr std::array<double, 24> Powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23};
    SetNumberSettings(Settings[3]);
    std::mt19937_64 random(20261222);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t r = random();
        double x = 0;
        switch (i % 4) {
        case 0:
            std::memcpy(&x, &r, sizeof x);
            break;
        case 1: // a thousandth, a half thousandth or a ten-thousandth off a tie
            x = double(std::int64_t(r % 2000000) - 1000000) / 1000.0 +
                double(std::int64_t(r >> 40 & 3) - 1) * 0.0005;
            break;
        case 2: // a value as the generators make them, up to a few hundred
            x = double(r >> 11) / double(1ULL << 53) * Powers[r % 7] / 100.0;
            break;
        default:
            x = double(std::int64_t(r >> 1)) / Powers[r % 24];
            break;
        }
        if (std::isnan(x)) {
            x = double(r & 0xFFFF);
        }
        writeShown(out, x, 4);
        writeRead(out, FixedText(x, 17));
        writeRead(out, FixedText(x, 3));

        // An entry: up to 40 digits with a point somewhere and an exponent.
        const int digits = 1 + int(r % 40);
        QString entry;
        std::uint64_t d = random();
        for (int k = 0; k < digits; ++k) {
            if (k % 16 == 0) {
                d = random();
            }
            entry += QChar(u'0' + char16_t(d % 10));
            d /= 10;
        }
        entry.insert(qsizetype((r >> 20) % std::uint64_t(digits + 1)), u'.');
        entry += QStringLiteral("e%1").arg(int(r >> 32 & 0x3FF) - 512);
        if (r >> 63) {
            entry.prepend(u'-');
        }
        writeRead(out, entry);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: number_text_dump <output file> <corpus folder>...\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        dumpCorpus(out, QString::fromLocal8Bit(argv[i]));
    }
    dumpSweep(out, 200000);
    return std::fclose(out) == 0 ? 0 : 1;
}
