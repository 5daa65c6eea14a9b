// The family of bank classes: registry, names, and the properties every bank's bar code keeps.

#include "bank_fixture.h"

#include "bankslips/barcode.h"

#include <QRandomGenerator>

using namespace banktest;

namespace {

TEST(BankRegistry, TheTwentySevenClassesAreFoundByName)
{
    for (const char* codigo : kBancos) {
        const std::optional<TgbBancoClasse> c = EncontrarClasseBanco(QLatin1String(codigo));
        // A missing bank ends the test here, because the next checks dereference the optional.
        ASSERT_TRUE(c.has_value()) << codigo;
        EXPECT_EQ(c->Nome, QStringLiteral("TgbBanco") + QLatin1String(codigo));
        // These four functions are required of each class in kBancos. DataJuliano may be null, as
        // it is for 001 below, so a caller has to test it before use.
        EXPECT_TRUE(c->GetNomeBanco && c->CalcularDigitoNossoNumero && c->GetCampoLivreCodigoBarra && c->FormatarBoleto);
    }
    // The code must match exactly: "1" and "0001" are not padded or cut to "001", and the trailing
    // blank of "341 " is not trimmed.
    for (const char* codigo : {"229", "000", "", "1", "0001", "abc", "341 "})
        EXPECT_FALSE(EncontrarClasseBanco(QLatin1String(codigo)).has_value()) << codigo;
    EXPECT_TRUE(Classe(QStringLiteral("399")).DataJuliano != nullptr);
    EXPECT_TRUE(Classe(QStringLiteral("001")).DataJuliano == nullptr);
    RegistrarBancos();  // a second registration changes nothing
    EXPECT_TRUE(EncontrarClasseBanco(QStringLiteral("707")).has_value());
}

TEST(BankRegistry, FileOperationsAreInstalledOnRegisteredClassesOnly)
{
    // The stub leaves one recognisable line and returns true, so the checks below can tell that
    // the installed function is the one that ran.
    auto gerar = [](TgbCobranca&, QStringList& linhas) {
        linhas << QStringLiteral("x");
        return true;
    };
    // Held by value and taken before the change, because the last statement needs the old
    // functions to put them back.
    const TgbBancoClasse antes = Classe(QStringLiteral("224"));
    EXPECT_FALSE(DefinirOperacoesArquivo(QStringLiteral("999"), gerar, nullptr));
    ASSERT_TRUE(DefinirOperacoesArquivo(QStringLiteral("224"), gerar, nullptr));
    const TgbBancoClasse depois = Classe(QStringLiteral("224"));
    ASSERT_TRUE(depois.GerarRemessa != nullptr);
    TgbCobranca cobranca;
    QStringList linhas;
    EXPECT_TRUE(depois.GerarRemessa(cobranca, linhas));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("x")});
    // Installing file operations must leave the other functions of the class as they were; the
    // name function is the sample checked.
    EXPECT_EQ(depois.GetNomeBanco, antes.GetNomeBanco);
    // The registry outlives this test. Without this step a later test in the same process would
    // get the line "x" as the remittance of 224.
    DefinirOperacoesArquivo(QStringLiteral("224"), antes.GerarRemessa, antes.LerRetorno);
}

TEST(BankNames, EveryBankGivesItsName)
{
    // Names are compared character by character, so the leading blank of 212 and the mixture of
    // upper and lower case belong to the expected result.
    const std::pair<const char*, const char*> nomes[] = {
        {"001", "Banco do Brasil SA"},
        {"004", "BANCO DO NORDESTE"},
        {"021", "BANESTES"},
        {"033", "Santander"},
        {"104", "Caixa Econ. Federal"},
        {"212", " Banco Original S/A"},
        {"224", "BANCO FIBRA"},
        {"237", "BRADESCO S.A."},
        {"246", "ABC do Brasil"},
        {"275", "Banco Real S.A."},
        {"329", "QI SCD"},
        {"341", "Banco Itaú S.A."},
        {"347", "SUDAMERIS"},
        {"356", "Banco Real ABN AMRO"},
        {"399", "HSBC"},
        {"409", "UNIBANCO"},
        {"422", "Banco Safra"},
        {"453", "BANCO RURAL"},
        {"457", "UY3"},
        {"479", "Bank Boston"},
        {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"643", "Banco Pine S/A"},
        {"653", "Banco Indusval S. A. - Voiter"},
        {"707", "DAYCOVAL"},
        {"745", "CITIBANK"},
        {"748", "SICREDI"},
        {"756", "SICOOB"},
    };
    for (const auto& [codigo, nome] : nomes) {
        TgbBanco b;
        b.SetCodigo(QLatin1String(codigo));
        // The literals are UTF-8: read as Latin-1, the two bytes of "ú" in the name of 341 would
        // become two characters and the comparison would fail.
        EXPECT_EQ(b.Nome(), QString::fromUtf8(nome)) << codigo;
    }
}

// Draws a length first and then that many digits. The upper bound of bounded() is exclusive, hence
// the + 1: a maximum of 3 gives 0 to 3 digits, possibly with leading zeros.
QString Digitos(QRandomGenerator& rng, int maximo)
{
    const int n = rng.bounded(maximo + 1);
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + rng.bounded(10));
    return s;
}

// A title of `codigo` whose numbers are random digit strings of random lengths (empty included).
std::unique_ptr<TgbTitulo> TituloAleatorio(const QString& codigo, QRandomGenerator& rng)
{
    auto t = Titulo(codigo);
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = Digitos(rng, 6);
    conta.DigitoAgencia = Digitos(rng, 1);
    conta.PostoAgencia = Digitos(rng, 3);
    // Account and our number alone can reach 12 + 20 = 32 digits, more than the 25 of the free
    // field, so plain concatenation would not pass the size check.
    conta.NumeroConta = Digitos(rng, 12);
    conta.DigitoConta = Digitos(rng, 2);
    conta.TipoContrato = Digitos(rng, 3);
    conta.NumeroContrato = Digitos(rng, 9);
    conta.DigitoContrato = Digitos(rng, 1);
    conta.CodigoAgenciaCorrespondente = Digitos(rng, 3);
    const char* correspondentes[] = {"", "320", "422", "229", "707", "637", "001"};
    // bounded(7) gives the indexes 0 to 6 of the seven entries, so a new entry needs a new bound.
    // The empty string covers a title without a correspondent bank.
    conta.BancoCorrespondente = QLatin1String(correspondentes[rng.bounded(7)]);
    if (codigo == QLatin1String("399") && conta.BancoCorrespondente == QLatin1String("637"))
        conta.DigitoConta = Digitos(rng, 1) + QStringLiteral("7");  // one or two characters
    t->Cedente().CodigoCedente = Digitos(rng, 12);
    t->Cedente().DigitoCodigoCedente = Digitos(rng, 1);
    t->Cedente().CodigoConvenio = Digitos(rng, 9);
    t->Cedente().CodigoEmpresaBanco = Digitos(rng, 10);
    t->Cedente().Cedente7posicoes = rng.bounded(2) == 1;
    t->NossoNumero = Digitos(rng, 20);
    t->Carteira = Digitos(rng, 4);
    t->Parcela() = Digitos(rng, 4);
    t->DataJuliana() = Digitos(rng, 5);
    t->CobrancaRegistrada() = rng.bounded(3);
    // The largest draw is 999,999,999 cents, or 9,999,999.99, which fits the ten value digits of
    // the bar code.
    t->ValorDocumento = CurrencyFromCents(rng.bounded(1000000000));
    t->DataVencimento = DayNumberFromDate(QDate(2025, 1, 1).addDays(rng.bounded(9000)));
    return t;
}

TEST(BankProperties, EveryBarCodeVerifiesForAnyDigitInput)
{
    // The fixed seed repeats the same titles on each run, so a failure can be reproduced. One
    // generator serves all banks in turn: an added or removed draw changes every title after it.
    QRandomGenerator rng(20261216);
    for (const char* c : kBancos) {
        const QString codigo = QLatin1String(c);
        for (int i = 0; i < 200; ++i) {
            auto t = TituloAleatorio(codigo, rng);
            const QString campoLivre = CampoLivre(*t);
            // The sizes are fatal checks because the slices below rely on them.
            ASSERT_EQ(campoLivre.size(), 25) << c << " " << campoLivre.toStdString();
            const auto cb = t->CodigoBarra();
            const QString& bc = cb->Codigo;
            ASSERT_EQ(bc.size(), 44) << c;
            EXPECT_TRUE(bc.startsWith(codigo + u'9')) << c;
            // The free field fills the end of the code: 19 digits come before it, and 19 + 25 =
            // 44.
            EXPECT_EQ(bc.mid(19), campoLivre) << c;
            // General check digit: mod 11 weights 2-9 over the other 43 digits, 0/1/10 -> 1.
            const int r = Modulo11(bc.left(4) + bc.mid(5), 9, true).toInt();
            // Position 5 is the check digit itself, so it was left out of the sum. A remainder of
            // 4 gives 11 - 4 = 7.
            EXPECT_EQ(bc.mid(4, 1), QString::number(r <= 1 || r == 10 ? 1 : 11 - r)) << c;
            // Each of the first three fields of the line carries its mod-10 digit.
            const QStringList campos = cb->LinhaDigitavel().split(u' ');
            ASSERT_EQ(campos.size(), 5);
            for (int k = 0; k < 3; ++k) {
                // The dot is only for reading and has to go before the digit is recomputed from
                // the rest of the field.
                const QString campo = QString(campos[k]).remove(u'.');
                EXPECT_EQ(campo.right(1), Modulo10(campo.chopped(1))) << c;
            }
            // The fourth field is the general check digit and the fifth the 14 digits after it, so
            // together they repeat positions 5 to 19 of the bar code.
            EXPECT_EQ(campos[3] + campos[4], bc.mid(4, 15)) << c;
            // The our-number check digit is one character ("P" or a digit), two for bank 021.
            const QString dv = t->CalcularDigitoNossoNumero();
            EXPECT_EQ(dv.size(), codigo == QLatin1String("021") ? 2 : 1) << c;
        }
    }
}

TEST(BankProperties, FreeFieldsKeepTwentyFivePositionsForEmptyInputs)
{
    for (const char* c : kBancos) {
        auto t = Titulo(QLatin1String(c));
        EXPECT_EQ(CampoLivre(*t).size(), 25) << c;
    }
}

TEST(BankProperties, NonDigitInputFailsInsteadOfGivingABarCode)
{
    for (const char* c : kBancos) {
        auto t = Titulo(QLatin1String(c));
        // Letters go into several fields at once because one test serves all banks: it passes for
        // a bank only if its bar code depends on at least one of them.
        t->NossoNumero = QStringLiteral("12A45");
        t->Cedente().ContaBancaria().NumeroConta = QStringLiteral("12B4");
        t->Cedente().CodigoCedente = QStringLiteral("C123");
        t->Cedente().CodigoConvenio = QStringLiteral("D1234");
        t->Cedente().CodigoEmpresaBanco = QStringLiteral("E1");
        t->Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("F12");
        t->Cedente().ContaBancaria().TipoContrato = QStringLiteral("G1");
        t->DataJuliana() = QStringLiteral("H123");
        t->CobrancaRegistrada() = 0;
        EXPECT_THROW(t->CodigoBarra(), EBoleto) << c;
    }
}

}  // namespace
