// Each bank's our-number check digit, free field and printed texts.

#include "bank_fixture.h"

#include "bankslips/barcode.h"

using namespace banktest;

namespace {

// The title every row of the print table uses.
std::unique_ptr<TgbTitulo> TituloComum(const QString& codigo)
{
    // The source fields hold different digits, so an expected text shows which one a bank took:
    // 67890 is the account, 98765 the beneficiary code, 7654321 the agreement, 11223344 the
    // company code.
    auto t = Titulo(codigo);
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("67890");
    conta.DigitoConta = QStringLiteral("1");
    conta.PostoAgencia = QStringLiteral("02");
    conta.TipoConta = QStringLiteral("01");
    conta.TipoContrato = QStringLiteral("02");
    conta.NumeroContrato = QStringLiteral("3456789");
    conta.DigitoContrato = QStringLiteral("0");
    // The blanks show which banks trim the text: 237 prints it with them, 001 without, and 329
    // trims and then pads with zeros to 0000USO.
    conta.UsoBanco = QStringLiteral(" USO ");
    t->Cedente().CodigoCedente = QStringLiteral("98765");
    t->Cedente().DigitoCodigoCedente = QStringLiteral("4");
    t->Cedente().CodigoConvenio = QStringLiteral("7654321");
    t->Cedente().CodigoEmpresaBanco = QStringLiteral("11223344");
    t->NossoNumero = QStringLiteral("124");
    t->Carteira = QStringLiteral("12");
    t->EspecieDocumento = edDuplicataMercantil;
    return t;
}

// One expected row. The marks in braces are filled in by the test, because those digits are
// calculated from the title.
struct TextosCase {
    const char* banco;
    const char* agencia;      // "{M10}" stands for the bank's extra Mod-10 digit
    const char* nossoNumero;  // "{DV}" stands for the title's check digit
    const char* carteira;
    const char* especie;
    const char* usoBanco;
};

// Runs one title through every row, so differences between rows come from the bank's rules alone.
// The check digit is taken from the title itself: this test covers layout and padding, while the
// worked examples further down cover the digit.
TEST(FormatarBoleto, TextsOfEveryBankForOneTitle)
{
    // Some rows need a close look. Bank 748 cuts 124 after two characters and pads the rest,
    // giving 12/000004; 275 and 756 keep only the last character of wallet 12; 409 and 479 pad the
    // wallet to three with a blank; 399 and 745 leave the wallet marker in place.
    const TextosCase cases[] = {
        {"001", "1234-5/00098765-4", "00000000000000124", "12", "DM", "USO"},
        {"004", "1234-5/0098765-4", "0000124-{DV}", "12", "DM", "USO"},
        {"021", "1234/00000098765-4", "00000124-{DV}", "12", "DM", "USO"},
        {"033", "1234/0098765", "0000124-{DV}", "012", "DM", "USO"},
        {"104", "1234/098765-4", "00000000000000124-{DV}", "12", "DM", "USO"},
        {"212", "01234/000987654", "12345/012/0000000124-{DV}", "012", "DM", "USO"},
        {"224", "1234/0000987654", "1234/012/0000000124-{DV}", "012", "DM", " USO "},
        {"237", "1234-5/0098765-4", "12/00000000124-{DV}", "12", "DM", " USO "},
        {"246", "01234/000987654", "12345/012/0000000124-{DV}", "012", "DM", "USO"},
        {"275", "1234/0067890-1", "000000000000124-{DV}", "2", "", "USO"},
        {"329", "1234/0098765-4", "00000000124-{DV}", "012", "DM", "0000USO"},
        {"341", "1234/98765-4", "012/00000124-{DV}", "012", "DM", "USO"},
        {"347", "1234.0098765.{M10}", "0000000000124", "12", "01", "USO"},
        {"356", "1234/0067890-{M10}", "0000124", "12", "DM", "USO"},
        {"399", "1234/67890-01", "0000000124-{DV}", "<cart>", "", "USO"},
        {"409", "1234-5/098765-4", "1/0000000124{DV}/{M11}", "12 ", "DM", "USO"},
        {"422", "01234/00098765-4", "00000124-{DV}", "12", "DM", "USO"},
        {"453", "1234 01.0067890-1", "0000124-{DV}", "CV", "DM", "0000000USO"},
        {"457", "1234-5/0098765-4", "12/00000000124-{DV}", "12", "DM", " USO "},
        {"479", "1234/98765", "           124-{DV}", "12 ", "DM", "USO"},
        {"604", "12345/000987654", "12345/012/0000000124-{DV}", "012", "DM", "USO"},
        {"643", "1234/0098765", "1234/012/0000000124{DV}", "012", "DM", " USO "},
        {"653", "1234/000098765-4", "00000124", "012", "DM", "USO"},
        {"707", "1234-5/0098765-4", "12345/012/0000000124-{DV}", "012", "DM", " USO "},
        {"745", "1234/007654321", "0000000124-{DV}", "<cart>", "DM", "USO"},
        {"748", "1234.02.98765", "12/000004-{DV}", "012", "DM", "0000USO"},
        {"756", "1234/0987654", "0000124", "2", "DM", "USO"},
    };
    for (const TextosCase& c : cases) {
        auto t = TituloComum(QLatin1String(c.banco));
        const QString dv = t->CalcularDigitoNossoNumero();
        QString m10;
        // Number, agency and then beneficiary code (347) or account (356) are joined for one
        // Modulo 10 digit. For 347 the sum is 52, digit 8; for 356 it is 49, digit 1.
        if (QLatin1String(c.banco) == QLatin1String("347"))
            m10 = Modulo10(QStringLiteral("0000000000124") + QStringLiteral("1234") + QStringLiteral("0098765"));
        else if (QLatin1String(c.banco) == QLatin1String("356"))
            m10 = Modulo10(QStringLiteral("0000124") + QStringLiteral("1234") + QStringLiteral("0067890"));
        // The second digit of bank 409 covers a leading 1, the number on ten places and the first
        // digit, so dv has to be known before it.
        const QString m11 =
            QLatin1String(c.banco) == QLatin1String("409") ? Modulo11(QStringLiteral("10000000124") + dv, 9, false) : QString();
        auto esperado = [&](const char* s) {
            return QString::fromUtf8(s)
                .replace(QLatin1String("{DV}"), dv)
                .replace(QLatin1String("{M10}"), m10)
                .replace(QLatin1String("{M11}"), m11);
        };
        const Textos x = Formatar(*t);
        EXPECT_EQ(x.agenciaCodigoCedente, esperado(c.agencia)) << c.banco;
        EXPECT_EQ(x.nossoNumero, esperado(c.nossoNumero)) << c.banco;
        EXPECT_EQ(x.carteira, esperado(c.carteira)) << c.banco;
        EXPECT_EQ(x.especie, esperado(c.especie)) << c.banco;
        EXPECT_EQ(x.usoBanco, esperado(c.usoBanco)) << c.banco;
    }
}

TEST(FormatarBoleto, TextsABankDoesNotSetKeepTheCallersValues)
{
    auto t = TituloComum(QStringLiteral("748"));
    // Blanks alone count as no text, so bank 748 does not print a run of zeros for them either.
    t->Cedente().ContaBancaria().UsoBanco = QStringLiteral("   ");
    EXPECT_EQ(Formatar(*t).usoBanco, QStringLiteral("<uso>"));
    t = TituloComum(QStringLiteral("329"));
    t->Cedente().ContaBancaria().UsoBanco.clear();
    EXPECT_EQ(Formatar(*t).usoBanco, QStringLiteral("<uso>"));
    t = TituloComum(QStringLiteral("745"));
    // Bank 745 has no text for this species and leaves the marker, whereas 104 and 275 set an
    // empty text in the next test.
    t->EspecieDocumento = edRecibo;
    EXPECT_EQ(Formatar(*t).especie, QStringLiteral("<esp>"));
    t->EspecieDocumento = edDuplicataMercantialIndicacao;
    EXPECT_EQ(Formatar(*t).especie, QStringLiteral("DMI"));
    // Bank 399 formats only registered titles (CobrancaRegistrada exactly 1); the species is always emptied.
    for (int registrada : {0, 2}) {
        t = TituloComum(QStringLiteral("399"));
        // The values lie on both sides of 1, so a rule that merely asked for nonzero would fail
        // here.
        t->CobrancaRegistrada() = registrada;
        const Textos x = Formatar(*t);
        EXPECT_EQ(x.agenciaCodigoCedente, QStringLiteral("<ag>"));
        EXPECT_EQ(x.nossoNumero, QStringLiteral("<nn>"));
        EXPECT_EQ(x.usoBanco, QStringLiteral("<uso>"));
        EXPECT_EQ(x.especie, QString());
    }
}

TEST(FormatarBoleto, SpeciesCodesOfBanks104And347)
{
    EXPECT_EQ(EspecieDocumento104(edNotaPromissoriaRural), QStringLiteral("NPR"));
    EXPECT_EQ(EspecieDocumento104(edTriplicataServico), QStringLiteral("TS"));
    // A species that is not in the bank's list gives an empty string rather than an error.
    EXPECT_EQ(EspecieDocumento104(edWarrant), QString());
    EXPECT_EQ(EspecieDocumento104(edAluguel), QString());
    EXPECT_EQ(EspecieDocumento347(edDuplicataServicoIndicacao), QStringLiteral("08"));
    EXPECT_EQ(EspecieDocumento347(edRecibo), QStringLiteral("05"));
    EXPECT_EQ(EspecieDocumento347(edCheque), QString());
    auto t = TituloComum(QStringLiteral("104"));
    t->EspecieDocumento = edOutros;
    // The empty result reaches the printed text: 104 overwrites the marker with it.
    EXPECT_EQ(Formatar(*t).especie, QString());
    t = TituloComum(QStringLiteral("275"));
    t->EspecieDocumento = edRecibo;
    EXPECT_EQ(Formatar(*t).especie, QString());
}

TEST(Bank707, WorkedExample)
{
    auto t = Titulo(QStringLiteral("707"));
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    t->Carteira = QStringLiteral("121");
    t->NossoNumero = QStringLiteral("124");
    t->Cedente().CodigoConvenio = QStringLiteral("7654321");
    t->Cedente().CodigoCedente = QStringLiteral("98765");
    t->Cedente().DigitoCodigoCedente = QStringLiteral("4");
    // The digit covers agency 1234, wallet 121 and the number as 0000000124. With weights 2 and 1
    // from the right, and two-digit products reduced to their digit sum, the total is 32, so the
    // digit is 8.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("8"));
    // Agency, wallet, agreement, number on ten places and check digit: 4 + 3 + 7 + 10 + 1 = 25
    // places.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234121765432100000001248"));
    const Textos x = Formatar(*t);
    EXPECT_EQ(x.agenciaCodigoCedente, QStringLiteral("1234-5/0098765-4"));
    // The agency is printed with its own digit 5 attached, although the check digit is calculated
    // without it.
    EXPECT_EQ(x.nossoNumero, QStringLiteral("12345/121/0000000124-8"));
}

TEST(Bank707Family, PublishedCheckDigitOfAgencyWalletAndNumber)
{
    // Agency 0001, wallet 121, number 0016086074: the published digit of 00011210016086074 is 1.
    for (const char* banco : {"707", "212", "224", "246", "604", "643"}) {
        auto t = Titulo(QLatin1String(banco));
        t->Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("0001");
        t->Carteira = QStringLiteral("121");
        t->NossoNumero = QStringLiteral("0016086074");
        // The alternating weights give a total of 39, one short of 40, hence 1 for all six banks.
        EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("1")) << banco;
        // Number and digit fill the last 11 places. The places before them are left out, since the
        // other fields of this title are not set.
        EXPECT_EQ(CampoLivre(*t).right(11), QStringLiteral("00160860741")) << banco;
    }
}

TEST(Bank341, PublishedItauExample)
{
    // Itaú's collection manual: agency/account 0057/12345-7, carteira/our number 110/12345678-8.
    auto t = Titulo(QStringLiteral("341"));
    t->Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("0057");
    t->Cedente().ContaBancaria().NumeroConta = QStringLiteral("12345");
    t->Cedente().CodigoCedente = QStringLiteral("12345");
    t->Cedente().DigitoCodigoCedente = QStringLiteral("7");
    t->Carteira = QStringLiteral("110");
    t->NossoNumero = QStringLiteral("12345678");
    // Agency 0057, account 12345, wallet 110 and the number, joined in that order, total 72 with
    // the alternating weights, so the digit is 8.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("8"));
    // Behind wallet, number and digit stand agency 0057, account 12345 and a 7, then three zeros.
    // Agency and account alone total 23, which gives that 7.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1101234567880057123457000"));
    const Textos x = Formatar(*t);
    EXPECT_EQ(x.nossoNumero, QStringLiteral("110/12345678-8"));
    EXPECT_EQ(x.agenciaCodigoCedente, QStringLiteral("0057/12345-7"));
}

TEST(Bank453, ContractDigitWithTheWeightsFromTheLeft)
{
    auto t = Titulo(QStringLiteral("453"));
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.TipoContrato = QStringLiteral("01");
    conta.NumeroContrato = QStringLiteral("1234567");
    conta.DigitoContrato = QStringLiteral("8");
    t->NossoNumero = QStringLiteral("1234567");
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("6"));
    // The agency enters as 0234, a zero and its last three digits. Contract type 01, contract
    // 1234567 with its digit 8, the number, the check digit 6 and 000 follow.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("0234011234567812345676000"));
}

TEST(Bank104, OurNumberSpreadOverTheFreeField)
{
    auto t = Titulo(QStringLiteral("104"));
    t->Cedente().CodigoCedente = QStringLiteral("123456");
    t->Cedente().DigitoCodigoCedente = QStringLiteral("7");
    t->NossoNumero = QStringLiteral("14000000000000123");
    // After the code 1234567 the 17-digit number is taken apart: digits 3 to 5, digit 1, digits 6
    // to 8, digit 2 and the last nine, giving 000 1 000 4 000000123. The final 1 is the Modulo 11
    // digit of the 24 places before it: sum 175, remainder 10, 11 - 10 = 1.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234567000100040000001231"));
    // With this flag the seven-digit code fills the places that six digits and the code's own
    // digit filled before, so the field starts the same.
    t->Cedente().Cedente7posicoes = true;
    t->Cedente().CodigoCedente = QStringLiteral("1234567");
    EXPECT_TRUE(CampoLivre(*t).startsWith(QLatin1String("1234567000100040000001")));
}

TEST(Bank001, LayoutFollowsTheAgreementLength)
{
    auto t = Titulo(QStringLiteral("001"));
    t->NossoNumero = QStringLiteral("123");
    t->Carteira = QStringLiteral("18");
    t->Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("4321");
    t->Cedente().CodigoCedente = QStringLiteral("87654321");
    t->Cedente().CodigoConvenio = QStringLiteral("1234567");
    // A seven-digit agreement gives six zeros, the number on 17 places and wallet 18. Agency and
    // beneficiary code are set above but do not appear.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("0000000000000000000012318"));
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), Modulo11(QStringLiteral("00000000000000123"), 9, false));
    // Lengths on both sides of seven give the other layout: number on 11 places, agency,
    // beneficiary code and wallet, 11 + 4 + 8 + 2 = 25. The check digit is then taken over 11
    // places instead of 17.
    for (const char* convenio : {"123456", "12345678"}) {
        t->Cedente().CodigoConvenio = QLatin1String(convenio);
        EXPECT_EQ(CampoLivre(*t), QStringLiteral("0000000012343218765432118")) << convenio;
        EXPECT_EQ(t->CalcularDigitoNossoNumero(), Modulo11(QStringLiteral("00000000123"), 9, false));
    }
    // The print table does not set this flag and expects the number of bank 001 without a digit.
    t->Cedente().ContaBancaria().ImprimirDigitoBoleto = 1;
    EXPECT_EQ(Formatar(*t).nossoNumero, QStringLiteral("00000000123-") + t->CalcularDigitoNossoNumero());
}

TEST(Bank033, LayoutFollowsTheStoredOurNumberLength)
{
    auto t = Titulo(QStringLiteral("033"));
    t->Cedente().CodigoCedente = QStringLiteral("1234567");
    t->Carteira = QStringLiteral("101");
    t->NossoNumero = QStringLiteral("1234567");
    // The seven-digit number is checked as stored and padded to 12 places only in the free field;
    // the longer one below is padded before the check. Either way the field is 9, code, number,
    // digit, 0 and wallet: 1 + 7 + 12 + 1 + 1 + 3 = 25.
    const QString dv7 = Modulo11(QStringLiteral("1234567"), 9, false);
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("91234567000001234567") + dv7 + QStringLiteral("0101"));
    t->NossoNumero = QStringLiteral("12345678");
    const QString dv12 = Modulo11(QStringLiteral("000012345678"), 9, false);
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), dv12);
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("91234567000012345678") + dv12 + QStringLiteral("0101"));
}

TEST(Bank237Family, CheckDigitRuleP)
{
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        const char* dv;
    };
    // The digit covers the wallet and the number on 11 places, with weights 2 to 7 from the right.
    // For 19 and 2 the sum is 1*2 + 9*7 + 2*2 = 69, remainder 3, digit 11 - 3 = 8. For 09 and 2 it
    // is 67, remainder 1, where 10 would need two places and P is used. For 19 and 6 it is 77,
    // remainder 0, digit 0.
    const Caso cases[] = {
        {"19", "2", "8"},  // remainder 3 (the Bradesco manual's example)
        {"09", "2", "P"},  // remainder 1
        {"19", "6", "0"},  // remainder 0
    };
    for (const char* banco : {"237", "329", "457"})
        for (const Caso& c : cases) {
            auto t = Titulo(QLatin1String(banco));
            t->Carteira = QLatin1String(c.carteira);
            t->NossoNumero = QLatin1String(c.nossoNumero);
            EXPECT_EQ(t->CalcularDigitoNossoNumero(), QLatin1String(c.dv)) << banco << " " << c.carteira;
        }
    auto t = Titulo(QStringLiteral("237"));
    t->Carteira = QStringLiteral("09");
    t->NossoNumero = QStringLiteral("2");
    // The check digit is a text and may be a letter, so code that handles it must not convert it
    // to a number.
    EXPECT_EQ(Formatar(*t).nossoNumero, QStringLiteral("09/00000000002-P"));
}

TEST(Bank237, CorrespondentVariants)
{
    auto t = Titulo(QStringLiteral("237"));
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.NumeroConta = QStringLiteral("7654321");
    t->Cedente().CodigoCedente = QStringLiteral("1112223");
    t->Carteira = QStringLiteral("09");
    t->NossoNumero = QStringLiteral("12345678");
    // The plain layout, to compare the variants with: agency 1234, wallet 09, number on 11 places,
    // account 7654321 and a closing 0.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234090001234567876543210"));

    // Correspondents 229 and 707 put the beneficiary code 1112223 in the place of the account and
    // leave the rest alone.
    conta.BancoCorrespondente = QStringLiteral("229");
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234090001234567811122230"));
    conta.BancoCorrespondente = QStringLiteral("707");
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234090001234567811122230"));

    // Correspondent 320 changes only the check digit: its agency 45 and the number on nine places
    // go into the calculation as 45012345678, while free field and printed number still show
    // 00012345678.
    conta.BancoCorrespondente = QStringLiteral("320");
    conta.CodigoAgenciaCorrespondente = QStringLiteral("45");
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), DigitoRegraP(QStringLiteral("0945012345678")));
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234090001234567876543210"));
    EXPECT_EQ(Formatar(*t).nossoNumero, QStringLiteral("09/00012345678-") + t->CalcularDigitoNossoNumero());

    // Correspondent 422: the year of the document, our number:8 and its Modulo11ZeroUm digit.
    conta.BancoCorrespondente = QStringLiteral("422");
    // A year other than the due date's 2026 shows that the 25 comes from the document date. The
    // number 12345678 sums to 156 with weights 2 to 9, remainder 2, digit 9; together they form
    // 25123456789.
    t->DataDocumento() = DayNumberFromDate(QDate(2025, 6, 30));
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), DigitoRegraP(QStringLiteral("0925123456789")));
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234092512345678976543210"));
    const Textos x = Formatar(*t);
    EXPECT_EQ(x.nossoNumero, QStringLiteral("09/25123456789-") + t->CalcularDigitoNossoNumero());
    // UsoBanco is not set on this title, so the text comes from the correspondent's rule.
    EXPECT_EQ(x.usoBanco, QStringLiteral("CIP130"));
    EXPECT_EQ(x.carteira, QStringLiteral("09"));
    // A reprint made in another year keeps the same number.
    t->DataProcessamento() = DayNumberFromDate(QDate(2026, 1, 5));
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234092512345678976543210"));
}

TEST(Bank237, PrintForms)
{
    auto t = Titulo(QStringLiteral("237"));
    // With this flag at 1 the wallet is printed on three places and the number is split after its
    // fourth digit: 12345678901 becomes 1234/5678901.
    t->Cedente().ContaBancaria().NossoNumeroRegraPadrao = 1;
    t->Carteira = QStringLiteral("9");
    t->NossoNumero = QStringLiteral("12345678901");
    Textos x = Formatar(*t);
    EXPECT_EQ(x.nossoNumero, QStringLiteral("009/1234/5678901-") + t->CalcularDigitoNossoNumero());
    EXPECT_EQ(x.carteira, QStringLiteral("009"));
    EXPECT_EQ(x.usoBanco, QStringLiteral("<uso>"));
    // A shorter our number is brought to its 11 digits before it is split.
    t->NossoNumero = QStringLiteral("123");
    t->Cedente().ContaBancaria().UsoBanco = QStringLiteral("12");
    x = Formatar(*t);
    // 123 becomes 00000000123 and then 0000/0000123; splitting before padding would put the digits
    // in the wrong group.
    EXPECT_EQ(x.nossoNumero, QStringLiteral("009/0000/0000123-") + t->CalcularDigitoNossoNumero());
    EXPECT_EQ(x.usoBanco, QStringLiteral("0000012"));
    // A long beneficiary code is printed whole.
    t->Cedente().CodigoCedente = QStringLiteral("123456789");
    t->Cedente().DigitoCodigoCedente = QStringLiteral("0");
    for (const char* banco : {"237", "329", "457"}) {
        // Changing the code on the same title is enough, because Formatar looks the class up on
        // each call.
        t->Cedente().ContaBancaria().Banco.SetCodigo(QLatin1String(banco));
        EXPECT_TRUE(Formatar(*t).agenciaCodigoCedente.endsWith(QLatin1String("/123456789-0"))) << banco;
    }
    // Bank 329 prints the same eleven digits as its bar code.
    t->NossoNumero = QStringLiteral("9912345678901");
    t->Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("329"));
    EXPECT_TRUE(Formatar(*t).nossoNumero.startsWith(QLatin1String("12345678901-")));
    // Of the 13 stored digits the last 11 remain. In the free field they stand behind four places
    // of agency and two of wallet, hence the offset 6.
    EXPECT_EQ(CampoLivre(*t).mid(6, 11), QStringLiteral("12345678901"));
}

TEST(Bank756, SicoobDigitFreeFieldAndTexts)
{
    auto t = Titulo(QStringLiteral("756"));
    t->Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("3069");
    t->Cedente().CodigoCedente = QStringLiteral("12345");
    t->Cedente().DigitoCodigoCedente = QStringLiteral("6");
    t->NossoNumero = QStringLiteral("2");
    // Weights 3, 1, 9, 7 repeat from the left over agency 3069, the code with its digit on ten
    // places and the number on seven. The parts give 126 + 81 + 6 = 213, remainder 4, digit 11 - 4
    // = 7. Number 1 below gives 210, remainder 1, and the digit is 0.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("7"));
    t->NossoNumero = QStringLiteral("1");
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("0"));

    t->NossoNumero = QStringLiteral("2");
    t->Carteira = QStringLiteral("1");
    t->Parcela() = QStringLiteral("001");
    // Wallet 1, agency 3069, 01, code with digit 0123456, number 0000002, check digit 7 and
    // installment 001: 1 + 4 + 2 + 7 + 7 + 1 + 3 = 25 places.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1306901012345600000027001"));
    // The installment is a number: 1 is installment 001.
    t->Parcela() = QStringLiteral("1");
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1306901012345600000027001"));
    t->Parcela().clear();
    EXPECT_EQ(CampoLivre(*t).right(3), QStringLiteral("000"));
    t->Cedente().ContaBancaria().ImprimirDigitoBoleto = 1;
    const Textos x = Formatar(*t);
    EXPECT_EQ(x.agenciaCodigoCedente, QStringLiteral("3069/0123456"));
    EXPECT_EQ(x.nossoNumero, QStringLiteral("0000002-7"));

    auto zeros = Titulo(QStringLiteral("756"));
    zeros->Assign(*t);
    // Only the code differs from the copied title: leading zeros stored with it change neither the
    // check digit nor the free field.
    zeros->Cedente().CodigoCedente = QStringLiteral("0012345");
    EXPECT_EQ(zeros->CalcularDigitoNossoNumero(), t->CalcularDigitoNossoNumero());
    EXPECT_EQ(CampoLivre(*zeros), CampoLivre(*t));
    zeros->Cedente().CodigoCedente = QStringLiteral("0000");
    // A code of zeros alone must still fill its six places, which start at 7 behind wallet, agency
    // and 01.
    EXPECT_EQ(CampoLivre(*zeros).mid(7, 6), QStringLiteral("000000"));
}

TEST(Bank021, TwoDigitOurNumberAndAsbaceKey)
{
    auto t = Titulo(QStringLiteral("021"));
    t->NossoNumero = QStringLiteral("12345678");
    // The first digit comes from the sum 156 with weights 2 to 9: remainder 2, digit 9. The second
    // covers the number with that 9 appended, weights 2 to 10: sum 210, remainder 1, which gives
    // 0.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("90"));
    EXPECT_EQ(Formatar(*t).nossoNumero, QStringLiteral("12345678-90"));

    t->Cedente().ContaBancaria().NumeroConta = QStringLiteral("1234567");
    t->Cedente().ContaBancaria().DigitoConta = QStringLiteral("8");
    // Number on 8 places, account and digit joined on 11, then 4, bank code 021 and two check
    // digits. The first is Modulo 10: sum 80, digit 0. The second covers the key and that first
    // digit with weights 2 to 7: sum 371, remainder 8, digit 3.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234567800012345678402103"));
    // Remainder 1 raises the first digit.
    t->NossoNumero = QStringLiteral("4");
    // The first digit starts as 0 and the second sum is 221, remainder 1. Raising the first digit
    // to 1 makes it 223, remainder 3, so the second digit is 11 - 3 = 8 and the field ends in 18.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("0000000400012345678402118"));
    // An account with its digit longer than 11 keeps its first 11 characters.
    t->Cedente().ContaBancaria().NumeroConta = QStringLiteral("123456789012");
    t->Cedente().ContaBancaria().DigitoConta = QStringLiteral("3");
    // Joined, the account is 1234567890123; the cut is made at the right, so the last two
    // characters are dropped.
    EXPECT_EQ(CampoLivre(*t).mid(8, 11), QStringLiteral("12345678901"));
}

TEST(Bank021, FirstDigitNineRaisedBecomesZero)
{
    // Search a key whose first digit is 9 and whose remainder with 9 is 1.
    bool encontrado = false;
    for (int n = 0; n < 200000 && !encontrado; ++n) {
        auto t = Titulo(QStringLiteral("021"));
        t->NossoNumero = QString::number(n);
        // The account is not set on this title and enters the key as 11 zeros. With true as its
        // last argument Modulo11 gives the remainder, not the digit.
        const QString chave = CampoNum(t->NossoNumero, 8) + QStringLiteral("00000000000") + QStringLiteral("4021");
        if (Modulo10(chave) != QLatin1String("9") || Modulo11(chave + u'9', 7, true) != QLatin1String("1"))
            continue;
        encontrado = true;
        const QString campo = CampoLivre(*t);
        // Place 23 holds the first check digit. Going from 9 to 0 takes 9*2 = 18 off the sum, so
        // remainder 1 becomes 5 and the second digit 6.
        EXPECT_EQ(campo.mid(23, 1), QStringLiteral("0"));
        EXPECT_EQ(campo.right(1), QString::number(11 - Modulo11(chave + u'0', 7, true).toInt()));
    }
    // Without this the test would pass with nothing compared if no number in the range matched.
    EXPECT_TRUE(encontrado);
}

TEST(Bank399, RegisteredAndUnregisteredSlips)
{
    auto t = Titulo(QStringLiteral("399"));
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = QStringLiteral("0123");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("67");
    t->NossoNumero = QStringLiteral("1234567890");
    // Weights 2 to 7 from the right give 195, remainder 8, digit 3.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("3"));
    // Number, check digit, agency, account 12345 with its two digits 67, and 001: 10 + 1 + 4 + 7 +
    // 3 = 25 places.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234567890301231234567001"));

    // With correspondent 637 the account has six digits and one check digit instead of five and
    // two. The same seven places come out, and only the printed split differs.
    conta.BancoCorrespondente = QStringLiteral("637");
    conta.NumeroConta = QStringLiteral("123456");
    conta.DigitoConta = QStringLiteral("7");
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234567890301231234567001"));
    EXPECT_EQ(Formatar(*t).agenciaCodigoCedente, QStringLiteral("0123/123456-7"));

    conta.BancoCorrespondente.clear();
    conta.NumeroConta = QStringLiteral("12345");
    // Without the correspondent the account's digit is padded to two places again, so 12345 and 7
    // give 1234507.
    EXPECT_EQ(CampoLivre(*t).mid(15, 7), QStringLiteral("1234507"));

    // For the free field 2 still selects the registered layout, although the printed texts require
    // exactly 1.
    t->CobrancaRegistrada() = 2;
    EXPECT_EQ(CampoLivre(*t).right(3), QStringLiteral("001"));

    t->CobrancaRegistrada() = 0;
    t->Cedente().CodigoCedente = QStringLiteral("1234567");
    t->NossoNumero = QStringLiteral("0000012345674");
    t->DataJuliana() = QStringLiteral("3245");
    // The unregistered layout is the code, the number without its last three digits on 13 places,
    // the Julian date and a closing 2. Here 0000012345674 loses 674 and becomes 0000000012345.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1234567000000001234532452"));
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("6"));
    t->NossoNumero = QStringLiteral("123");
    // A number of three digits has nothing left once they are dropped, so its places are all
    // zeros.
    EXPECT_EQ(CampoLivre(*t).mid(7, 13), QStringLiteral("0000000000000"));
}

TEST(Bank399, JulianDate)
{
    const TgbBancoClasse c = Classe(QStringLiteral("399"));
    // The day of the year is followed by the last digit of the year: 16 December 2026 is day 350,
    // giving 3506. The result is an integer, so 5 January 2029 gives 59 and not 0059; a caller
    // that needs four places has to pad it.
    EXPECT_EQ(c.DataJuliano(DayNumberFromDate(QDate(2026, 12, 16))), 3506);
    EXPECT_EQ(c.DataJuliano(DayNumberFromDate(QDate(2029, 1, 5))), 59);
    EXPECT_EQ(c.DataJuliano(0), 0);
}

TEST(Bank748, SicrediDigitFreeFieldAndTexts)
{
    auto t = Titulo(QStringLiteral("748"));
    TgbContaBancaria& conta = t->Cedente().ContaBancaria();
    conta.CodigoAgencia = QStringLiteral("0100");
    conta.PostoAgencia = QStringLiteral("02");
    t->Cedente().CodigoCedente = QStringLiteral("12345");
    t->NossoNumero = QStringLiteral("25200001");
    // The digit covers agency 0100, post 02, code 12345 and the number, with weights 2 to 9 from
    // the right: sum 141, remainder 9, digit 2.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("2"));
    Textos x = Formatar(*t);
    EXPECT_EQ(x.nossoNumero, QStringLiteral("25/200001-2"));
    EXPECT_EQ(x.agenciaCodigoCedente, QStringLiteral("0100.02.12345"));

    t->Carteira = QStringLiteral("1");
    t->CobrancaRegistrada() = 1;
    // A leading 1, wallet 1, number, its digit 2, agency, post, code, then 1 and 0. The last place
    // checks the 24 before it: sum 199, remainder 1, which gives 0 instead of 10.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("1125200001201000212345100"));
    for (int registrada : {0, 2}) {
        t->CobrancaRegistrada() = registrada;
        // Here 2 is treated like 0 and gives a leading 3, unlike the free field of bank 399.
        EXPECT_EQ(CampoLivre(*t).left(1), QStringLiteral("3"));
    }

    conta.PostoAgencia = QStringLiteral("2");
    EXPECT_EQ(Formatar(*t).agenciaCodigoCedente, QStringLiteral("0100.2.12345"));
    // The post is printed as stored but enters the calculation as 02, so the digit does not
    // change.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("2"));

    // An empty or all-zero code is replaced by the account number. With 98765 the sum is 241,
    // remainder 10, digit 1, and the account stands at place 17, where the code was.
    for (const char* codigo : {"00000", ""}) {
        t->Cedente().CodigoCedente = QLatin1String(codigo);
        conta.NumeroConta = QStringLiteral("98765");
        EXPECT_EQ(t->CalcularDigitoNossoNumero(), QStringLiteral("1")) << codigo;
        EXPECT_EQ(CampoLivre(*t).mid(17, 5), QStringLiteral("98765")) << codigo;
    }
}

TEST(BankRules, OtherFreeFieldLayouts)
{
    struct Caso {
        const char* banco;
        const char* esperado;
    };
    // The common title through each row of the free-field table (the check digits by their rule).
    const Caso cases[] = {
        {"004",
         "1234006789010000124"
         "{DV}"
         "12000"},
        {"275", "1234006789010000000000124"},
        {"341",
         "012"
         "00000124"
         "{DV}"
         "123467890"
         "{A}"
         "000"},
        {"422",
         "7"
         "01234"
         "00067890"
         "4"
         "00000124"
         "{DV}"
         "2"},
        {"479",
         "000098765"
         "00000000000124"
         "{DV}"
         "8"},
        {"653",
         "30000"
         "00000124"
         "11223344"
         "0000"},
        {"745",
         "3012007654321"
         "00000000124"
         "{DV}"},
        {"409",
         "04261216"
         "12345"
         "0000000124"
         "{DV}"
         "{D2}"},
    };
    // Each row fills 25 places, with every mark standing for one digit. Bank 409 carries the due
    // date as 261216, 653 the company code 11223344 and 745 the agreement on nine places.
    for (const Caso& c : cases) {
        auto t = TituloComum(QLatin1String(c.banco));
        const QString dv = t->CalcularDigitoNossoNumero();
        QString esperado = QLatin1String(c.esperado);
        esperado.replace(QLatin1String("{DV}"), dv)
            .replace(QLatin1String("{A}"), Modulo10(QStringLiteral("123467890")))
            .replace(QLatin1String("{D2}"), Modulo11(QStringLiteral("10000000124") + dv, 9, false));
        EXPECT_EQ(CampoLivre(*t), esperado) << c.banco;
    }
    // Check digits by their table rows.
    auto t = TituloComum(QStringLiteral("341"));
    // Agency, account and wallet come before the number, in the same order as in the published
    // example for this bank.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), Modulo10(QStringLiteral("123467890012") + QStringLiteral("00000124")));
    t = TituloComum(QStringLiteral("422"));
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), Modulo11ZeroUm(QStringLiteral("00000124"), 9, false));
    t = TituloComum(QStringLiteral("347"));
    // Wallet 12 followed by the number on six places.
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), Modulo11(QStringLiteral("12000124"), 9, false));
    t = TituloComum(QStringLiteral("275"));
    EXPECT_EQ(t->CalcularDigitoNossoNumero(), Modulo10(QStringLiteral("000000000000124") + QStringLiteral("12340067890")));
    t = TituloComum(QStringLiteral("356"));
    // The number comes first in the calculation but last in the field. It is padded to 13 places
    // here and to 7 in the print table, yet the digit is the same, since leading zeros add nothing
    // to the sum.
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("12340067890") +
                                  Modulo10(QStringLiteral("0000000000124") + QStringLiteral("12340067890")) +
                                  QStringLiteral("0000000000124"));
    t = TituloComum(QStringLiteral("347"));
    EXPECT_EQ(CampoLivre(*t), QStringLiteral("12340098765") +
                                  Modulo10(QStringLiteral("0000000000124") + QStringLiteral("12340098765")) +
                                  QStringLiteral("0000000000124"));
}

}  // namespace
