// The bank-slip model: defaults, value rules, copies and the owning title list.

#include "bankslips/model.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

#include <QPointer>

namespace {

TEST(TituloModel, NewTitleHasTheDocumentedDefaults)
{
    TgbTitulo t;
    EXPECT_EQ(t.LocalPagamento(), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento(), adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega(), aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro(), tNao);
    EXPECT_EQ(t.EmissaoBoleto(), ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada(), 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto(), 4);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis(), 0);
    // Day number 0 means that no date is set; DateFromDayNumber turns it into an invalid QDate.
    for (TDateTime d : {t.DataProcessamento(), t.DataDocumento(), t.DataVencimento, t.DataOcorrencia(), t.DataCredito,
                        t.DataAbatimento(), t.DataDesconto(), t.DataMoraJuros(), t.DataProtesto(), t.DataBaixa()})
        EXPECT_EQ(d, 0.0);
    for (TCurrency v : {t.ValorDocumento, t.ValorDespesaCobranca, t.ValorAbatimento, t.ValorDesconto, t.ValorMoraJuros,
                        t.ValorIOF, t.ValorOutrasDespesas, t.ValorOutrosCreditos, t.DescontoAbatimento(), t.ValorCobrado()})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(t.Instrucoes().isEmpty());
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_FALSE(t.Cedente().Cedente7posicoes);
    EXPECT_EQ(t.Cedente().ContaBancaria().ImprimirDigitoBoleto, 0);
}

TEST(TituloModel, NewCollectionHasTheDocumentedDefaults)
{
    TgbCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_EQ(c.DataArquivo, 0.0);
}

TEST(TituloModel, EnumerationOrdinalsFollowTheModel)
{
    // Inserting or reordering an enumerator shifts the ordinals after it, and these fixed points
    // catch that. The toRetorno values start at 14, directly after the toRemessa value 13.
    EXPECT_EQ(edWarrant, 30);
    EXPECT_EQ(edDuplicataMercantialIndicacao, 10);
    EXPECT_EQ(toRemessaOutrasOcorrencias, 13);
    EXPECT_EQ(toRetornoRegistroConfirmado, 14);
    EXPECT_EQ(toRetornoOutrasOcorrencias, 70);
    EXPECT_EQ(sizeof(TTipoOcorrencia), 1u);
}

TEST(EnderecoModel, EstadoAndCepAreLimited)
{
    TgbEndereco e;
    // Text beyond two characters is cut, not refused.
    e.SetEstado(QStringLiteral("SPX"));
    EXPECT_EQ(e.Estado(), QStringLiteral("SP"));
    // A postal code keeps its eight digits, also when written with its hyphen.
    e.SetCEP(QStringLiteral("12345-678"));
    // The hyphen has to go before the cut to eight: cutting the nine characters first would leave
    // 12345-67.
    EXPECT_EQ(e.CEP(), QStringLiteral("12345678"));
    e.SetCEP(QStringLiteral("123456789"));
    EXPECT_EQ(e.CEP(), QStringLiteral("12345678"));
}

struct CodigoCase {
    const char* escrito;
    const char* codigo;
    // Null means that the digit is not compared for this code.
    const char* digito;
};

TEST(BancoModel, CodeIsNormalizedAndCheckDigitFollows)
{
    // Short codes are padded to three digits, longer ones keep their last three, and a code of
    // zeros counts as no bank, without a digit. The expected digits agree with modulo 11: 237
    // gives 7 * 2 + 3 * 3 + 2 * 4 = 31, remainder 9, digit 2.
    const CodigoCase cases[] = {
        {"1", "001", "9"}, {"104", "104", "0"}, {"237", "237", "2"}, {"341", "341", "7"},
        {"", "", ""},      {"0", "", ""},       {"000", "", ""},     {"12345", "345", nullptr},
    };
    for (const CodigoCase& c : cases) {
        TgbBanco b;
        b.SetCodigo(QString::fromUtf8(c.escrito));
        EXPECT_EQ(b.Codigo(), QString::fromUtf8(c.codigo)) << c.escrito;
        if (c.digito) {
            EXPECT_EQ(b.Digito(), QString::fromUtf8(c.digito)) << c.escrito;
        }
    }
}

TEST(BancoModel, NameComesFromTheBankClass)
{
    TgbBanco b;
    b.SetCodigo(QStringLiteral("212"));
    // The leading blank is part of the name and comes back untrimmed.
    EXPECT_EQ(b.Nome(), QStringLiteral(" Banco Original S/A"));
    // An unknown code can be set without an error; the failure comes only when the name is asked
    // for.
    b.SetCodigo(QStringLiteral("999"));
    try {
        (void)b.Nome();
        FAIL() << "no class for 999";
    } catch (const EBoleto& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O banco 999 não está disponível"));
    }
    // With no code set, the message shows the bank as 000.
    b.SetCodigo(QString());
    try {
        (void)b.Nome();
        FAIL() << "no class for 000";
    } catch (const EBoleto& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O banco 000 não está disponível"));
    }
}

// A title with a value in every property that changes a bank rule or the slip.
void Preencher(TgbTitulo& t)
{
    // A reference into the title, so the assignments below change t itself.
    TgbContaBancaria& conta = t.Cedente().ContaBancaria();
    conta.Banco.SetCodigo(QStringLiteral("237"));
    conta.BancoCorrespondente = QStringLiteral("320");
    conta.CodigoAgenciaCorrespondente = QStringLiteral("12");
    conta.CIP = QStringLiteral("130");
    // A new title has 0 here, so a copy that missed this field would show.
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    conta.BoletoResponsabilidade = QStringLiteral("S");
    t.Cedente().CodigoEmpresaBanco = QStringLiteral("12345678");
    t.Cedente().IdentificacaoEmpresa = QStringLiteral("EMP");
    t.DataJuliana() = QStringLiteral("3245");
    t.NossoNumero = QStringLiteral("123");
    t.Carteira = QStringLiteral("09");
    t.Instrucoes() = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    t.ValorDocumento = CurrencyFromDouble(10.5);
    t.DataVencimento = DayNumberFromDate(QDate(2026, 12, 16));
    // Written with its hyphen but stored as 01310100, the form the copy is compared with.
    t.Sacado.Endereco().SetCEP(QStringLiteral("01310-100"));
}

TEST(TituloModel, AssignCopiesEveryValue)
{
    TgbTitulo original;
    Preencher(original);
    TgbTitulo copia;
    copia.Assign(original);
    const TgbContaBancaria& conta = copia.Cedente().ContaBancaria();
    EXPECT_EQ(conta.Banco.Codigo(), QStringLiteral("237"));
    EXPECT_EQ(conta.BancoCorrespondente, QStringLiteral("320"));
    EXPECT_EQ(conta.CodigoAgenciaCorrespondente, QStringLiteral("12"));
    EXPECT_EQ(conta.CIP, QStringLiteral("130"));
    EXPECT_EQ(conta.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(conta.NossoNumeroRegraPadrao, 1);
    EXPECT_EQ(conta.BoletoResponsabilidade, QStringLiteral("S"));
    EXPECT_EQ(copia.Cedente().CodigoEmpresaBanco, QStringLiteral("12345678"));
    EXPECT_EQ(copia.Cedente().IdentificacaoEmpresa, QStringLiteral("EMP"));
    EXPECT_EQ(copia.DataJuliana(), QStringLiteral("3245"));
    EXPECT_EQ(copia.Instrucoes(), original.Instrucoes());
    EXPECT_EQ(copia.Sacado.Endereco().CEP(), QStringLiteral("01310100"));
    // The copy computes the same answers as its original.
    EXPECT_EQ(copia.CalcularDigitoNossoNumero(), original.CalcularDigitoNossoNumero());
    // The due date and the amount are not compared one by one above; they take part here through
    // the factor and amount digits.
    EXPECT_EQ(copia.CodigoBarra()->Codigo, original.CodigoBarra()->Codigo);
}

TEST(PessoaModel, BeneficiaryTakesAPartyOrABeneficiary)
{
    TgbPessoa pessoa;
    pessoa.Nome = QStringLiteral("FRIGORIFICO");
    pessoa.TipoInscricao = tiPessoaJuridica;
    pessoa.ContaBancaria().NumeroConta = QStringLiteral("123");
    TgbCedente cedente;
    cedente.CodigoCedente = QStringLiteral("999");
    // Replaces what a TgbPessoa carries and leaves the rest, so the CodigoCedente set before must
    // survive.
    cedente.Assign(pessoa);
    EXPECT_EQ(cedente.Nome, QStringLiteral("FRIGORIFICO"));
    EXPECT_EQ(cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(cedente.ContaBancaria().NumeroConta, QStringLiteral("123"));
    EXPECT_EQ(cedente.CodigoCedente, QStringLiteral("999"));  // not a party property

    TgbCedente outro;
    // From another TgbCedente the CodigoCedente comes along as well, together with the party
    // values.
    outro.Assign(cedente);
    EXPECT_EQ(outro.CodigoCedente, QStringLiteral("999"));
    EXPECT_EQ(outro.Nome, QStringLiteral("FRIGORIFICO"));
}

TEST(TituloList, AddKeepsCopiesAndTheCallerKeepsItsTitle)
{
    TgbTituloList list;
    TgbTitulo t;
    Preencher(t);
    EXPECT_EQ(list.Add(t), 0);
    // Adding the same title again makes a second, separate copy; the result is the index of the
    // new entry.
    EXPECT_EQ(list.Add(t), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_NE(list.Items(0), list.Items(1));
    // IndexOf looks for the object itself, not for equal values, and the caller's title is not in
    // the list.
    EXPECT_EQ(list.IndexOf(&t), -1);
    t.NossoNumero = QStringLiteral("999");
    EXPECT_EQ(list.Items(0)->NossoNumero, QStringLiteral("123"));
    // The copy reaches nested objects such as the bank account, not just the title's own fields.
    EXPECT_EQ(list.Items(1)->Cedente().ContaBancaria().BancoCorrespondente, QStringLiteral("320"));
}

TEST(TituloList, InsertSetItemAndRemoveOwnTheVeryObjects)
{
    TgbTituloList list;
    auto* a = new TgbTitulo;
    auto* b = new TgbTitulo;
    // Insert takes over the pointer itself instead of a copy. From here on the list deletes the
    // title, so no delete follows in the test.
    list.Insert(0, a);
    list.Insert(0, b);
    EXPECT_EQ(list.IndexOf(a), 1);
    EXPECT_EQ(list.IndexOf(b), 0);

    // A QPointer turns null when its QObject is destroyed, which shows the deletion without
    // touching the freed title.
    QPointer<TgbTitulo> replaced(b);
    auto* c = new TgbTitulo;
    list.SetItem(0, c);
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(list.Items(0), c);
    // Deleting the old entry without comparing pointers first would destroy c and leave the list
    // with a dangling pointer.
    list.SetItem(0, c);  // the same object: nothing happens
    EXPECT_EQ(list.Items(0), c);

    // This title lives on the stack, so deleting it would be an error: Remove may only delete what
    // it finds in the list.
    TgbTitulo foreign;
    EXPECT_EQ(list.Remove(&foreign), -1);
    EXPECT_EQ(list.Count(), 2);

    QPointer<TgbTitulo> removed(a);
    // The result is the index the title had before it was deleted.
    EXPECT_EQ(list.Remove(a), 1);
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(list.Count(), 1);
}

TEST(TituloList, BadIndexesFailAndLeaveTheListUnchanged)
{
    TgbTituloList list;
    list.Add(TgbTitulo());
    EXPECT_THROW(list.GetItem(1), EBoleto);
    EXPECT_THROW(list.GetItem(-1), EBoleto);
    // The unique_ptr keeps ownership during the refused calls. If the list stored the pointer
    // before throwing, the title would be deleted twice.
    auto t = std::make_unique<TgbTitulo>();
    EXPECT_THROW(list.SetItem(1, t.get()), EBoleto);
    EXPECT_THROW(list.Insert(2, t.get()), EBoleto);
    EXPECT_EQ(list.Count(), 1);
    // Ownership is released only for the call that must succeed. At index Count the title goes to
    // the end.
    list.Insert(1, t.release());  // Count itself is a valid place
    EXPECT_EQ(list.Count(), 2);
    // An object the list already owns is not handed over twice.
    EXPECT_THROW(list.Insert(0, list.Items(1)), EBoleto);
    // Otherwise both entries would point to one object, and the list would delete it twice.
    EXPECT_THROW(list.SetItem(0, list.Items(1)), EBoleto);
    EXPECT_EQ(list.Count(), 2);
}

TEST(TituloList, OwnerDestroysTitleAndListTakesItOver)
{
    auto owner = std::make_unique<QObject>();
    // With a QObject parent the title is deleted together with its owner.
    QPointer<TgbTitulo> owned(new TgbTitulo(owner.get()));
    owner.reset();
    EXPECT_TRUE(owned.isNull());

    auto owner2 = std::make_unique<QObject>();
    auto* t = new TgbTitulo(owner2.get());
    TgbTituloList list;
    // Insert has to detach the title from its QObject parent. Otherwise resetting owner2 would
    // delete it while the list still pointed to it.
    list.Insert(0, t);
    owner2.reset();  // the list owns it now
    EXPECT_EQ(list.Items(0), t);
}

// Has no Q_OBJECT, so its C++ type tells it from TgbTitulo, but its Qt meta-object does not.
class TituloDerivado : public TgbTitulo {};

TEST(TituloList, FindInstanceOfExactOrDerived)
{
    TgbTituloList list;
    list.Add(TgbTitulo());
    list.Insert(1, new TituloDerivado);
    // True asks for the exact type, false accepts derived types too, and the optional second
    // argument is the index to start from. The list holds a plain title at 0 and a derived one at
    // 1.
    EXPECT_EQ(list.FindInstanceOf<TituloDerivado>(true), 1);
    EXPECT_EQ(list.FindInstanceOf<TgbTitulo>(true), 0);
    EXPECT_EQ(list.FindInstanceOf<TgbTitulo>(true, 1), -1);
    EXPECT_EQ(list.FindInstanceOf<TgbTitulo>(false, 1), 1);
    // A start beyond the end finds nothing and does not throw.
    EXPECT_EQ(list.FindInstanceOf<TgbTitulo>(false, 5), -1);
}

// Titles come from blocks of many: titles freed in any order leave the others intact, their slots
// serve new titles, blocks emptied go back, and a derived title of another size takes the heap.
TEST(TituloList, TitlesInBlocksStayApartAcrossFreesAndReuse)
{
    const int n = 20000;  // several blocks
    // Puts the same number into a text, an amount and a date, so that two titles sharing memory
    // can show up as a wrong value.
    auto marcar = [](TgbTitulo& t, int i) {
        t.NossoNumero = QString::number(i);
        t.ValorDocumento = i;
        t.DataVencimento = i;
    };
    TgbTituloList list;
    auto owner = std::make_unique<QObject>();
    for (int i = 0; i < n; ++i) {
        auto t = std::make_unique<TgbTitulo>();
        marcar(*t, i);
        list.Add(std::move(t));
        if (i % 7 == 0)
            new TgbTitulo(owner.get());  // among the list's titles, freed with its owner
    }
    // Every other title freed: removed, or replaced by a new one.
    int removidos = 0;
    // Going down from 19999 in steps of two visits the odd indexes, and a removal shifts only
    // entries already handled, so index i still holds title i. The odd multiples of three, 3 to
    // 19995, are removed, 3333 in all; the other 6667 are replaced.
    for (int i = list.Count() - 1; i >= 0; i -= 2) {
        if (i % 3 == 0) {
            EXPECT_EQ(list.Remove(list[i]), i);
            ++removidos;
        } else {
            list.SetItem(i, new TgbTitulo);
        }
    }
    // Deletes the 2858 titles created with this parent, which were allocated in between those of
    // the list.
    owner.reset();
    // New titles in the freed slots, a derived title of another size among them.
    struct Maior : TgbTitulo {
        // Makes the object too large for a slot the size of a TgbTitulo. Deleting it through a
        // TgbTitulo pointer works because the QObject destructor is virtual.
        char extra[512] = {};
    };
    std::vector<std::unique_ptr<TgbTitulo>> novos;
    for (int i = 0; i < n / 2; ++i) {
        novos.push_back(i % 100 == 0 ? std::unique_ptr<TgbTitulo>(new Maior) : std::make_unique<TgbTitulo>());
        // Starting at n keeps these values apart from the numbers 0 to 19999 used in the list.
        marcar(*novos.back(), n + i);
    }
    // The even titles kept, in order, each with its own values; the odd ones replaced or gone.
    int esperado = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TgbTitulo& t = *list[i];
        // The replacement titles were never marked, so an empty number identifies them; title 0
        // holds the text "0" and is still checked.
        if (t.NossoNumero.isEmpty())
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(t.NossoNumero, QString::number(esperado));
        EXPECT_EQ(t.ValorDocumento, esperado);
        EXPECT_EQ(t.DataVencimento, esperado);
        esperado += 2;
    }
    // Reaching n in steps of two means that all 10000 even titles were found, none lost or
    // repeated.
    EXPECT_EQ(esperado, n);
    EXPECT_EQ(list.Count(), n - removidos);
    for (int i = 0; i < n / 2; ++i)
        EXPECT_EQ(novos[static_cast<std::size_t>(i)]->ValorDocumento, n + i);
    novos.clear();
    list.Clear();
    // After every block emptied, titles are served again.
    TgbTitulo t;
    // The cast selects the constructor that takes the data part, since a QObject itself cannot be
    // copied.
    auto p = std::make_unique<TgbTitulo>(static_cast<const TgbTituloDados&>(t));
    EXPECT_EQ(p->ValorDocumento, 0);
}

TEST(ValueTypes, DayNumbersAndAmounts)
{
    EXPECT_EQ(DayNumberFromDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DayNumberFromDate(QDate(1997, 10, 7)), 35710.0);
    EXPECT_EQ(DateFromDayNumber(35710.75), QDate(1997, 10, 7));
    // Although 30 December 1899 converts to 0, the way back gives an invalid date, because 0 is
    // kept for no date.
    EXPECT_FALSE(DateFromDayNumber(0).isValid());
    // The fraction is the part of the day that has passed, so .5 is noon.
    EXPECT_EQ(DateTimeFromDayNumber(35710.5), QDateTime(QDate(1997, 10, 7), QTime(12, 0)));
    EXPECT_EQ(CurrencyFromDouble(1234.5678), 12345678);
    // An amount has four implied decimals, so one cent is 100 units.
    EXPECT_EQ(CurrencyFromCents(123456), 12345600);
    EXPECT_DOUBLE_EQ(CurrencyToDouble(12345678), 1234.5678);
}

}  // namespace
