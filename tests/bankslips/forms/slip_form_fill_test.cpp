// Filling of the slip forms: the per-bank rules on the named components, and the variant forms.

#include "bankslips/check_digits.h"
#include "bankslips/model.h"
#include "bankslips/slip_form_fill.h"

#include <QDate>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads stand in the global
// namespace beside QString. Inside the anonymous namespace below they would not be found, and a
// failed comparison would not show readable text.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// The bar between entries shows where one instruction line ends and the next begins.
void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

// Converts a calendar date into the day number that the title's date fields take.
TDateTime dia(int y, int m, int d)
{
    return DayNumberFromDate(QDate(y, m, d));
}

// Fills a title that passes the checks for the given bank; each test then changes just the fields
// it is about. The expected texts below are built from these values, for example 10050 cents as
// 100,50, so a change here has to be followed through the tests.
void preencher(TgbTitulo& t, const QString& banco)
{
    t.Cedente().Nome = QStringLiteral("Frigorífico Tavro Ltda");
    t.Cedente().TipoInscricao = tiPessoaJuridica;
    t.Cedente().NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente().CodigoCedente = QStringLiteral("12345");
    t.Cedente().DigitoCodigoCedente = QStringLiteral("6");
    t.Cedente().CodigoConvenio = QStringLiteral("1234567");
    t.Cedente().CodigoEmpresaBanco = QStringLiteral("12345678");
    t.Cedente().RazaoSocial = QStringLiteral("Tavro Alimentos S.A.");
    t.Cedente().Endereco().Rua = QStringLiteral("Rua A");
    t.Cedente().Endereco().Numero = QStringLiteral("1");
    t.Cedente().Endereco().Complemento = QStringLiteral("Sala 2");
    TgbContaBancaria& c = t.Cedente().ContaBancaria();
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = QStringLiteral("1234");
    c.DigitoAgencia = QStringLiteral("5");
    c.NumeroConta = QStringLiteral("12345");
    c.DigitoConta = QStringLiteral("6");
    c.TipoContrato = QStringLiteral("01");
    c.NumeroContrato = QStringLiteral("1234567");
    c.DigitoContrato = QStringLiteral("8");
    t.NossoNumero = QStringLiteral("12345678");
    t.Carteira = QStringLiteral("109");
    t.NumeroDocumento() = QStringLiteral("NF-1/2");
    t.DataVencimento = dia(2026, 12, 16);
    t.DataDocumento() = dia(2026, 12, 1);
    t.ValorDocumento = CurrencyFromCents(10050);
    t.Parcela() = QStringLiteral("1");
    t.DataJuliana() = QStringLiteral("3506");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.Endereco().Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco().Numero = QStringLiteral("10");
    t.Sacado.Endereco().Complemento = QStringLiteral("ap 3");
    t.Sacado.Endereco().Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco().SetCEP(QStringLiteral("89010-000"));
    t.Sacado.Endereco().Cidade = QStringLiteral("Blumenau");
    t.Sacado.Endereco().SetEstado(QStringLiteral("SC"));
}

// Keeps a filled form together with the instruction lines that the filling returned. The
// unique_ptr makes it movable but not copyable, so assigning a new result to an existing variable
// releases the form it held before.
struct Preenchido {
    std::unique_ptr<SlipForm> form;
    QStringList instrucoes;
    QString texto(const QString& nome) const { return form->Item(nome).text; }
};

// Starts from a newly created form on each call, so nothing from an earlier filling can remain in
// the result. The title is passed by non-const reference, and tests read values such as the bar
// code from it afterwards.
Preenchido preencherForm(TgbTitulo& t, SlipFormKind kind)
{
    Preenchido p;
    p.form = CriarFormularioBoleto(kind);
    p.instrucoes = PreencherBoleto(t, *p.form);
    return p;
}

// Leaves the choice of form to FormularioDoTitulo, so tests for banks with a form of their own,
// such as 104 and 021, pass through that choice as well.
Preenchido geral(TgbTitulo& t)
{
    return preencherForm(t, FormularioDoTitulo(t));
}

// Turns the outcome of a filling into text that can be compared. When nothing is thrown it returns
// a fixed phrase, so a missing error appears as a plain mismatch; exceptions other than EBoleto
// are not caught here and fail the test.
QString erro(TgbTitulo& t)
{
    try {
        geral(t);
    } catch (const EBoleto& e) {
        return e.Message();
    }
    return QStringLiteral("(nenhum erro)");
}

}  // namespace

// Each row gives one bank's expected header, and an empty string in a row means that the general
// rule applies. The same code and heading are expected in the three copies of the fields, those
// with no suffix and those with 2 and 3.
TEST(PreencherBoleto, BankHeaderRules)
{
    // Only the common beginning of the heading. The loop adds the bank's name and the closing
    // bracket, because both depend on the bank under test.
    const QString qualquer = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ");
    const struct {
        const char* banco;
        const char* codigo;   // empty: code + "-" + digit
        const char* heading;  // empty: qualquer + bank name + ")"
        bool nomeRecibo, nomeRegistro;
    } casos[] = {
        {"341", "", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", false, false},
        {"399", "", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", true, true},
        {"409", "", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.", true, true},
        {"001", "", "Local de Pagamento", true, true},
        {"329", "329-8", "Local de Pagamento", false, true},
        {"748", "748-X", "", false, false},
        {"422", "", "", true, true},
        {"707", "", "", false, true},
        {"356", "", "", true, true},
    };
    for (const auto& caso : casos) {
        TgbTitulo t;
        preencher(t, QLatin1String(caso.banco));
        // The registration slip is requested because the fields with suffix 2 are checked too.
        t.ImprimeFichaRegistro() = tSim;
        const Preenchido p = geral(t);
        const TgbBanco& b = t.Cedente().ContaBancaria().Banco;
        // Banks 329 and 748 have a fixed text here. For the others the expected code is joined
        // from the bank object, code, hyphen and digit, so the table does not repeat them.
        const QString codigo = *caso.codigo ? QLatin1String(caso.codigo) : b.Codigo() + u'-' + b.Digito();
        // The headings contain accented letters and must be read as UTF-8; QLatin1String is enough
        // for the codes, which are plain ASCII.
        const QString heading = *caso.heading ? QString::fromUtf8(caso.heading) : qualquer + b.Nome() + u')';
        for (const char* sufixo : {"", "2", "3"}) {
            const QString s = QLatin1String(sufixo);
            EXPECT_EQ(p.texto(QStringLiteral("txtCodigoBanco") + s), codigo) << caso.banco << s.toStdString();
            EXPECT_EQ(p.texto(QStringLiteral("lblLocalPagamento") + s), heading) << caso.banco << s.toStdString();
        }
        // The flags tell where the bank's name must appear as text. For 329 the receipt field is
        // empty while the registration field is filled; for 341 both are empty.
        EXPECT_EQ(p.texto(QStringLiteral("txtNomeBanco")).isEmpty(), !caso.nomeRecibo) << caso.banco;
        EXPECT_EQ(p.texto(QStringLiteral("txtNomeBanco2")).isEmpty(), !caso.nomeRegistro) << caso.banco;
        // Goes through the logos of all listed banks, not just this one: the picture must be set
        // for the title's own bank and null for the rest. A leftover second logo therefore fails
        // as surely as a missing one.
        for (const QString& outro : BancosComLogo()) {
            const QString logo = NomeLogoBanco(outro, SlipSection::Recibo);
            EXPECT_EQ(p.form->Item(logo).picture.isNull(), outro != b.Codigo()) << caso.banco << " " << logo.toStdString();
        }
    }
}

// For bank 237 the correspondent decides the header. With 229 the code is 237-2 under the short
// heading; with 707 the code becomes 237-4 and the beneficiary line names the correspondent too.
TEST(PreencherBoleto, Bank237Correspondents)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("237"));
    t.Cedente().ContaBancaria().BancoCorrespondente = QStringLiteral("229");
    Preenchido p = geral(t);
    EXPECT_EQ(p.texto(QStringLiteral("txtCodigoBanco3")), QStringLiteral("237-2"));
    EXPECT_EQ(p.texto(QStringLiteral("lblLocalPagamento3")), QStringLiteral("Local de Pagamento"));
    // Only the correspondent changes, and geral fills a new form, so the differences below come
    // from this one field.
    t.Cedente().ContaBancaria().BancoCorrespondente = QStringLiteral("707");
    p = geral(t);
    EXPECT_EQ(p.texto(QStringLiteral("txtCodigoBanco")), QStringLiteral("237-4"));
    EXPECT_EQ(p.texto(QStringLiteral("txtNomeCedente3")), QStringLiteral("FRIGORÍFICO TAVRO LTDA / BANCO DAYCOVAL S.A"));
}

// An empty number and one made of zeros share a message that quotes the value in brackets, while a
// value containing a letter gets the conversion message. The texts are compared whole, so wording
// and punctuation count.
TEST(PreencherBoleto, OurNumberIsCheckedBeforeFilling)
{
    const std::pair<const char*, const char*> casos[] = {
        {"", "Nosso Número em branco ou Inválido ()!"},
        {"00000000", "Nosso Número em branco ou Inválido (00000000)!"},
        {"12A4", "'12A4' não é um número válido"},
    };
    for (const auto& [nn, msg] : casos) {
        TgbTitulo t;
        preencher(t, QStringLiteral("341"));
        // Replaces the valid number set by preencher, leaving it as the only cause of the error.
        t.NossoNumero = QLatin1String(nn);
        EXPECT_EQ(erro(t), QString::fromUtf8(msg));
    }
}

// Covers which lines are produced and in what order, first without the standard lines, then with
// them and a correspondent, and last for a bank that orders them differently.
TEST(PreencherBoleto, InstructionLines)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("341"));
    t.Instrucoes() = QStringList{QStringLiteral("Não receber após 30 dias")};
    EXPECT_EQ(geral(t).instrucoes, t.Instrucoes()) << "without the standard lines only the title's own";

    // Switches the standard lines on. The protest, abatement, discount and interest values set
    // next each produce one of them.
    t.GeraObsevacaoPadraoVariaveis() = 1;
    t.DataProtesto() = dia(2027, 1, 5);
    t.ValorAbatimento = CurrencyFromCents(500);
    // A negative discount still gets its line, with the sign printed as R$ -10,00, so the line
    // does not depend on the amount being above zero.
    t.ValorDesconto = -CurrencyFromCents(1000);
    t.DataDesconto() = dia(2026, 12, 10);
    t.ValorMoraJuros = CurrencyFromCents(33);
    // The three lines after the title's own instruction go with this correspondent. They take
    // RazaoSocial rather than Nome, and the street and number from the beneficiary's address.
    t.Cedente().ContaBancaria().BancoCorrespondente = QStringLiteral("320");
    const Preenchido p = geral(t);
    // The lists are compared entry by entry, so the order is part of the rule: standard lines, the
    // title's own, then the correspondent's. The abatement line uses the due date, 16/12/2026,
    // whereas the discount line uses DataDesconto, 10/12/2026.
    const QStringList esperadas{
        QStringLiteral("Protestar em 05/01/2027"),
        QStringLiteral("Conceder abatimento de R$ 5,00 para pagamento até 16/12/2026"),
        QStringLiteral("Conceder desconto de R$ -10,00 para pagamento até 10/12/2026"),
        QStringLiteral("Cobrar juros de R$ 0,33 por dia de atraso"),
        QStringLiteral("Não receber após 30 dias"),
        QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a Tavro Alimentos S.A."),
        QStringLiteral("Tavro Alimentos S.A. CNPJ: 12345678000195"),
        QStringLiteral("Rua A, 1 -    "),
    };
    EXPECT_EQ(p.instrucoes, esperadas);
    // The lines must reach the memo on the slip as well as the caller.
    EXPECT_EQ(p.form->Item(QStringLiteral("txtInstrucoes3")).lines, esperadas);

    // Bank 329 reverses the order: the title's own line comes before the standard ones.
    TgbTitulo q;
    preencher(q, QStringLiteral("329"));
    q.Instrucoes() = QStringList{QStringLiteral("Própria")};
    q.GeraObsevacaoPadraoVariaveis() = 1;
    q.DataProtesto() = dia(2027, 1, 5);
    EXPECT_EQ(geral(q).instrucoes, (QStringList{QStringLiteral("Própria"), QStringLiteral("Protestar em 05/01/2027")}));
}

// Fills the same title twice: first with amounts, a guarantor and registration, then with the
// guarantor's name removed and registration off, to see which fields fall blank.
TEST(PreencherBoleto, GridFields)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("341"));
    // A negative total leaves its field empty instead of printing a sign. The charged amount below
    // is positive and is printed with a dot for thousands and a comma for decimals: 123456 cents
    // give 1.234,56.
    t.DescontoAbatimento() = CurrencyFromCents(-100);
    t.ValorCobrado() = CurrencyFromCents(123456);
    t.SacadoAvalista().Nome = QStringLiteral("Avalista Ltda");
    t.SacadoAvalista().TipoInscricao = tiPessoaFisica;
    t.SacadoAvalista().NumeroCPFCGC = QStringLiteral("98765432100");
    t.Cedente().ContaBancaria().BoletoResponsabilidade = QStringLiteral("S");
    const Preenchido p = geral(t);
    EXPECT_EQ(p.texto(QStringLiteral("txtDataVencimento")), QStringLiteral("16/12/2026"));
    EXPECT_EQ(p.texto(QStringLiteral("txtValorDocumento")), QStringLiteral("100,50"));
    EXPECT_EQ(p.texto(QStringLiteral("txtValorDescontoAbatimento")), QString());
    EXPECT_EQ(p.texto(QStringLiteral("txtValorCobrado3")), QStringLiteral("1.234,56"));
    // The title holds eleven bare digits; the slip adds the label and the punctuation, so
    // 12345678909 becomes CPF: 123.456.789-09.
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoCPFCGC")), QStringLiteral("CPF: 123.456.789-09"));
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoNome")), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoRuaNumeroComplemento")), QStringLiteral("RUA DAS FLORES, 10   AP 3"));
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoCEPBairroCidadeEstado")), QStringLiteral("89010-000    CENTRO    BLUMENAU    SC"));
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoAvalistaNome3")), QStringLiteral("AVALISTA LTDA"));
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoAvalistaCPFCGC3")), QStringLiteral("CPF: 987.654.321-00"));
    EXPECT_EQ(p.texto(QStringLiteral("txtEspecieMoeda")), QStringLiteral("R$"));
    EXPECT_EQ(p.texto(QStringLiteral("txtAceite")), QStringLiteral("N"));
    // Neither preencher nor this test sets a processing date, so the slip is expected to show the
    // current day.
    EXPECT_EQ(p.texto(QStringLiteral("txtDataProcessamento")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(p.texto(QStringLiteral("txtCodigoBaixa")), p.texto(QStringLiteral("txtNossoNumero")));
    EXPECT_TRUE(p.texto(QStringLiteral("lblInstrucoes")).endsWith(QStringLiteral("Sacador/Avalista.)")));
    // The leading blank and the two blanks before the bank's name belong to the expected text. The
    // payer's name keeps its original case here, although txtSacadoNome prints it in capitals.
    EXPECT_EQ(p.form->ReportTitle, QStringLiteral(" Cobrança - NF-1/2  Banco Itaú S.A. - Sacado: José da Silva"));

    // For an inscription type that is neither CPF nor CNPJ the number is printed as stored,
    // without label or punctuation.
    t.Sacado.TipoInscricao = tiOutro;
    t.SacadoAvalista().Nome.clear();
    // The title still holds a charged amount of 1234.56, yet txtValorCobrado must be blank once
    // the charge is unregistered.
    t.CobrancaRegistrada() = 0;
    const Preenchido q = geral(t);
    EXPECT_EQ(q.texto(QStringLiteral("txtSacadoCPFCGC3")), QStringLiteral("12345678909"));
    EXPECT_EQ(q.texto(QStringLiteral("lblSacadoAvalista")), QString());
    for (const char* n : {"txtValorCobrado", "txtCarteira", "lblOutrasDeducoes", "lblOutrosAcrescimos", "txtValorMoraMultaB"})
        EXPECT_EQ(q.texto(QLatin1String(n)), QString()) << n;
}

// Uses a separate title for each bank, so that a special rule of one cannot be hidden by fields
// set for another.
TEST(PreencherBoleto, BankSpecialsOfTheGeneralForm)
{
    TgbTitulo h;
    preencher(h, QStringLiteral("399"));
    const Preenchido p = geral(h);
    // Bank 399 has its own wording for the document kind and the currency: REAL stands where bank
    // 341 shows R$ in GridFields.
    EXPECT_EQ(p.texto(QStringLiteral("txtEspecieDocumento")), QStringLiteral("PD"));
    EXPECT_EQ(p.texto(QStringLiteral("txtEspecieMoeda3")), QStringLiteral("REAL"));

    TgbTitulo s;
    preencher(s, QStringLiteral("033"));
    s.Carteira = QStringLiteral("101");
    // Bank 033 prints letters in place of the portfolio number, here RCR for 101.
    EXPECT_EQ(geral(s).texto(QStringLiteral("txtCarteira")), QStringLiteral("RCR"));

    TgbTitulo u;
    preencher(u, QStringLiteral("409"));
    // A payment place given on the title is printed as entered, without being turned into
    // capitals.
    u.LocalPagamento() = QStringLiteral("Pagável em qualquer banco");
    EXPECT_EQ(geral(u).texto(QStringLiteral("txtLocalPagamento")), QStringLiteral("Pagável em qualquer banco"));

    TgbTitulo b;
    preencher(b, QStringLiteral("001"));
    const Preenchido pb = geral(b);
    // No payment place is set for this title, so bank 001 supplies its own sentence. The font size
    // is checked with it because the rule changes both the text and the component.
    EXPECT_EQ(pb.form->Item(QStringLiteral("txtLocalPagamento3")).fontPt, 7);
    EXPECT_EQ(pb.texto(QStringLiteral("txtLocalPagamento3")), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
}

// Fills with the two optional beneficiary fields set and again with both cleared, since each one
// changes the visibility or position of components as well as their text.
TEST(PreencherBoleto, BeneficiaryAddressAndDigitableLineOnTheReceipt)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("341"));
    t.Cedente().EnderecoCedente = QStringLiteral("Rua A, 1 - Blumenau/SC");
    // Works as a switch and not as text to print: with "1" the receipt shows the digitable line
    // and the label Recibo Pagador in place of the older label.
    t.Cedente().LinhaDigitavelRecibPagador = QStringLiteral("1");
    Preenchido p = geral(t);
    EXPECT_TRUE(p.form->Item(QStringLiteral("txtEnderecoCedente")).visible);
    // The position depends on the address. With one, the name on the receipt stands at 48, 61; the
    // second half checks the suffix 3 copy without an address and expects 8, 72.
    EXPECT_EQ(p.form->Item(QStringLiteral("txtNomeCedente")).rect.topLeft(), QPoint(48, 61));
    EXPECT_EQ(p.texto(QStringLiteral("txtLinhaDigitavel")), t.CodigoBarra()->LinhaDigitavel());
    EXPECT_EQ(p.texto(QStringLiteral("lblReciboPagador")), QStringLiteral("Recibo Pagador"));
    EXPECT_FALSE(p.form->Item(QStringLiteral("lblReciboSacado")).visible);

    t.Cedente().EnderecoCedente.clear();
    t.Cedente().LinhaDigitavelRecibPagador.clear();
    p = geral(t);
    EXPECT_FALSE(p.form->Item(QStringLiteral("txtEnderecoCedente3")).visible);
    EXPECT_EQ(p.form->Item(QStringLiteral("txtNomeCedente3")).rect.topLeft(), QPoint(8, 72));
    EXPECT_FALSE(p.form->Item(QStringLiteral("txtLinhaDigitavel")).visible);
    EXPECT_TRUE(p.form->Item(QStringLiteral("lblReciboSacado")).visible);
    // The suffix 3 copy of the digitable line and its bar code do not depend on the receipt
    // switch, so they must be there even when it is cleared.
    EXPECT_EQ(p.texto(QStringLiteral("txtLinhaDigitavel3")), t.CodigoBarra()->LinhaDigitavel());
    EXPECT_FALSE(p.form->Item(QStringLiteral("imgCodigoBarras3")).picture.isNull());
}

// Checks the bands first with both options left alone and then with both on, following their
// effect from the enabled flags to the pages that Prepare lays out.
TEST(PreencherBoleto, OptionalSectionsFollowTheTitle)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("341"));
    Preenchido p = geral(t);
    EXPECT_FALSE(p.form->Band(QStringLiteral("QRBandComprovanteEntrega")).enabled);
    EXPECT_FALSE(p.form->Band(QStringLiteral("QRFichaRegistro")).enabled);
    EXPECT_EQ(p.form->Prepare().size(), 1u);

    t.ImprimeComprovanteEntrega() = aSim;
    t.ImprimeFichaRegistro() = tSim;
    p = geral(t);
    EXPECT_EQ(p.texto(QStringLiteral("txtSacadoNomeEntrega")), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(p.texto(QStringLiteral("txtValorDocumentoEntrega")), QStringLiteral("100,50"));
    const std::vector<SlipPage> pages = p.form->Prepare();
    // Stops the test when the second page is missing, because the next lines index into it.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].bands.size(), 1u);
    EXPECT_EQ(pages[1].bands[0].second, QPoint(38, 720)) << "the compensation slip stands at the foot of its page";
}

// Bank 104 has a form of its own, with a fourth copy of the digitable line and fixed texts that
// differ from the general form.
TEST(PreencherBoleto, Form104)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("104"));
    t.Cedente().ContaBancaria().BoletoResponsabilidade = QStringLiteral("S");
    t.ImprimeFichaRegistro() = tSim;
    // If another form were chosen, the checks below would look at the wrong components, so the
    // test ends here in that case.
    ASSERT_EQ(FormularioDoTitulo(t), SlipFormKind::TBoleto104);
    const Preenchido p = geral(t);
    EXPECT_EQ(p.texto(QStringLiteral("txtLinhaDigitavel4")), t.CodigoBarra()->LinhaDigitavel());
    EXPECT_EQ(p.texto(QStringLiteral("lblInstrucoes2")),
              QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    // Differs from the suffix 2 label by a single character: the full stop before the closing
    // bracket is present there and absent here.
    EXPECT_EQ(p.texto(QStringLiteral("lblInstrucoes3")),
              QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    EXPECT_EQ(p.texto(QStringLiteral("lblLocalPagamento")), QStringLiteral("Local de Pagamento"));
    EXPECT_EQ(p.texto(QStringLiteral("txtNomeBanco3")), QString());
    EXPECT_EQ(p.texto(QStringLiteral("txtCodigoBanco3")), QStringLiteral("104-0"));
    // Asks HasItem and not Item, since the component itself must be absent from this form, not
    // merely empty.
    EXPECT_FALSE(p.form->HasItem(QStringLiteral("txtCIP")));
    EXPECT_FALSE(p.form->Item(QStringLiteral("QRMemo1")).lines.isEmpty());
}

TEST(PreencherBoleto, Form021ShowsTheSameAsbaceKeyInEverySection)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("021"));
    t.ImprimeFichaRegistro() = tSim;
    t.Cedente().EnderecoCedente = QStringLiteral("Rua A, 1");
    ASSERT_EQ(FormularioDoTitulo(t), SlipFormKind::TBoleto021);
    const Preenchido p = geral(t);
    // With an empty key the expected text would shrink to its label, and the three comparisons
    // below would prove nothing about the key.
    ASSERT_FALSE(t.ChaveASBACE().isEmpty());
    // Taken from the title after filling; the test compares the sections with the title and does
    // not verify the digits of the key.
    const QString esperado = QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE();
    EXPECT_EQ(p.texto(QStringLiteral("txtChaveASBACE1")), esperado);
    EXPECT_EQ(p.texto(QStringLiteral("txtChaveASBACE2")), esperado);
    EXPECT_EQ(p.texto(QStringLiteral("txtChaveASBACE3")), esperado);
    EXPECT_TRUE(p.form->Item(QStringLiteral("txtEnderecoCedente")).visible);
    EXPECT_TRUE(p.form->Item(QStringLiteral("txtEnderecoCedente2")).visible);
    // The address is set and shown in the other two copies, yet the suffix 3 copy stays hidden on
    // this form.
    EXPECT_FALSE(p.form->Item(QStringLiteral("txtEnderecoCedente3")).visible);
}

// Turning registration off for bank 399 selects a different form, which leaves several fields
// blank and words others in its own way.
TEST(PreencherBoleto, UnregisteredForm399)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("399"));
    t.CobrancaRegistrada() = 0;
    t.Cedente().ContaBancaria().ImprimirDigitoBoleto = 1;
    t.Cedente().ContaBancaria().BancoCorrespondente = QStringLiteral("320");
    ASSERT_EQ(FormularioDoTitulo(t), SlipFormKind::TBoletoSemRegistro);
    const Preenchido p = geral(t);
    // The number appears exactly as entered, without an added digit, although ImprimirDigitoBoleto
    // is 1.
    EXPECT_EQ(p.texto(QStringLiteral("txtNossoNumero")), QStringLiteral("12345678"));
    for (const char* n : {"txtEspecieDocumento", "txtAceite", "txtDataProcessamento", "txtCodigoBaixa3"})
        EXPECT_EQ(p.texto(QLatin1String(n)), QString()) << n;
    EXPECT_EQ(p.texto(QStringLiteral("txtEspecieMoeda")), QStringLiteral("REAL"));
    EXPECT_EQ(p.texto(QStringLiteral("txtParcela3")), QStringLiteral("1"));
    // Neither the agency 1234 nor the digit 6 is shown in this field.
    EXPECT_EQ(p.texto(QStringLiteral("txtAgenciaCodigoCedente")), QStringLiteral("12345"));
    EXPECT_EQ(p.texto(QStringLiteral("txtNomeCedente")), QStringLiteral("FRIGORÍFICO TAVRO LTDACNPJ: 12345678000195"));
    EXPECT_EQ(p.texto(QStringLiteral("txtCedenteCEPEstado")), QStringLiteral("Sala 2"));
    // Correspondent 320 adds two lines here. The notice about the assigned title, which comes
    // before them on the general form, does not appear.
    EXPECT_EQ(p.instrucoes,
              (QStringList{QStringLiteral("Tavro Alimentos S.A.CNPJ: 12345678000195"), QStringLiteral("Rua A, 1 -    ")}));
    // This form's title has no leading blank and puts hyphens around a short bank name. Only the
    // beginning is compared, so the payer's name is left out.
    EXPECT_TRUE(p.form->ReportTitle.startsWith(QStringLiteral("Cobrança - NF-1/2 - HSBC - Sacado: ")));
}
