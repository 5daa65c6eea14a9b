#pragma once
// The yardstick of the readers' benchmarks: a bare XML stream pass over a reply's bytes.

#include <QByteArray>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

inline void passagemXml(benchmark::State& state, const QByteArray& body)
{
    for (auto _ : state) {
        QXmlStreamReader r(body);
        qint64 n = 0;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::Characters)
                n += r.text().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
