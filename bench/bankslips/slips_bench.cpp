// Slip computation: the bar code and the digitable line of 100,000 titles.

#include "bankslips/barcode.h"
#include "bankslips/model.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <memory>
#include <vector>

namespace {

constexpr int kTitulos = 100000;

// Titles take these codes in turn. 100,000 is not a multiple of the 27 codes, so the first 19 get
// 3,704 titles each and the others 3,703.
const char* const kBancos[] = {"001", "004", "021", "033", "104", "212", "224", "237", "246", "275", "329", "341", "347", "356",
                               "399", "409", "422", "453", "457", "479", "604", "643", "653", "707", "745", "748", "756"};

// A null banco spreads the titles over kBancos; otherwise all of them are of that bank. The values
// depend only on i, so every run computes the same slips.
std::vector<std::unique_ptr<TgbTitulo>> Titulos(const char* banco)
{
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    titulos.reserve(kTitulos);
    const TDateTime vencimento = DayNumberFromDate(QDate(2026, 12, 16));
    for (int i = 0; i < kTitulos; ++i) {
        auto t = std::make_unique<TgbTitulo>();
        TgbContaBancaria& conta = t->Cedente().ContaBancaria();
        conta.Banco.SetCodigo(QLatin1String(banco ? banco : kBancos[i % std::size(kBancos)]));
        // The ranges keep the number of digits fixed: 1000 to 9999 here, 100000 to 199999 for the
        // account.
        conta.CodigoAgencia = QString::number(1000 + i % 9000);
        conta.DigitoAgencia = QString::number(i % 10);
        conta.NumeroConta = QString::number(100000 + i);
        conta.DigitoConta = QString::number(i % 10);
        conta.PostoAgencia = QStringLiteral("02");
        t->Cedente().CodigoCedente = QString::number(20000 + i % 70000);
        t->Cedente().DigitoCodigoCedente = QString::number(i % 7);
        t->Cedente().CodigoConvenio = QStringLiteral("1234567");
        t->Cedente().CodigoEmpresaBanco = QStringLiteral("12345678");
        t->NossoNumero = QString::number(1000000 + i);
        t->Carteira = QStringLiteral("09");
        t->Parcela() = QStringLiteral("001");
        t->DataJuliana() = QStringLiteral("3506");
        // Due dates run over 60 days, from 16 December 2026 to 13 February 2027.
        t->DataVencimento = vencimento + i % 60;
        t->DataDocumento() = vencimento - 30;
        // From 1.00 for the first title to 37,000.63 for the last, in steps of 37 cents.
        t->ValorDocumento = CurrencyFromCents(100 + i * 37LL);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

// The titles are built once, untimed, and each iteration computes all of them again.
void Calcular(benchmark::State& state, const char* banco)
{
    const auto titulos = Titulos(banco);
    for (auto _ : state) {
        for (const auto& t : titulos) {
            const auto codigo = t->CodigoBarra();
            // The digitable line is asked of the bar code object just made, so both steps are
            // timed.
            QString linha = codigo->LinhaDigitavel();
            benchmark::DoNotOptimize(linha);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void BM_Slips100k_AllBanks(benchmark::State& state)
{
    // Null selects the mix of all the banks.
    Calcular(state, nullptr);
}

void BM_Slips100k_Bank237(benchmark::State& state)
{
    Calcular(state, "237");
}

void BM_Slips100k_Bank104(benchmark::State& state)
{
    Calcular(state, "104");
}

}  // namespace

// No iteration count is set, so the library chooses how many passes to run.
BENCHMARK(BM_Slips100k_AllBanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Slips100k_Bank237)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Slips100k_Bank104)->Unit(benchmark::kMillisecond);
