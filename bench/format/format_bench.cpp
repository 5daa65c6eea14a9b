// Number and date masks as the layouts call them: once per printed value.

#include "platform/format/convert.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"

#include <benchmark/benchmark.h>

namespace {

void MoneyMask(benchmark::State& state)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(mask, value));
        value += 0.01;
    }
}
BENCHMARK(MoneyMask);

void SectionsMask(benchmark::State& state)
{
    const QString mask = QStringLiteral("#,0.000;-#,0.000;#,0.000");
    double value = -98765.4321;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(mask, value));
        value += 1.5;
    }
}
BENCHMARK(SectionsMask);

void GeneralText(benchmark::State& state)
{
    double value = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToStr(value));
        value += 0.37;
    }
}
BENCHMARK(GeneralText);

void ParseDecimalComma(benchmark::State& state)
{
    const QString text = QStringLiteral("1234,56");
    for (auto _ : state) {
        double v = 0;
        benchmark::DoNotOptimize(TryStrToFloat(text, v));
    }
}
BENCHMARK(ParseDecimalComma);

void DateMask(benchmark::State& state)
{
    const QDateTime when(QDate(2026, 12, 16), QTime(5, 4, 3));
    const QString mask = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDateTime(mask, when));
}
BENCHMARK(DateMask);

}  // namespace

BENCHMARK_MAIN();
