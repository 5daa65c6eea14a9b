// Return files read from disk give the titles that the same lines give from memory, whatever the
// line ends, the encoding or where the reader's blocks fall; and those titles hold, field by field,
// what the records carry on top of a new title.

#include "fixtures.h"

#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

#include <functional>
#include <initializer_list>

using namespace filetest;

namespace {

// A null text is written as (null) and an empty one as "". QString's == treats the two as equal,
// so without this a reader that turns an unset field into an empty one, or a copy that does, would
// pass the comparisons below.
QString texto(const QString& nome, const QString& valor)
{
    return nome + u'=' + (valor.isNull() ? QStringLiteral("(null)") : u'"' + valor + u'"');
}

// The prefix says whose address it is, as in "Sacado.Endereco.Rua=", so equal values of payer,
// beneficiary and guarantor stay apart in the list and a failed comparison names the owner.
void descrever(QStringList& d, const QString& p, const TgbEndereco& e)
{
    d << texto(p + QStringLiteral("Rua"), e.Rua) << texto(p + QStringLiteral("Numero"), e.Numero)
      << texto(p + QStringLiteral("Complemento"), e.Complemento) << texto(p + QStringLiteral("Bairro"), e.Bairro)
      << texto(p + QStringLiteral("Cidade"), e.Cidade) << texto(p + QStringLiteral("EMail"), e.EMail)
      << texto(p + QStringLiteral("Estado"), e.Estado()) << texto(p + QStringLiteral("CEP"), e.CEP());
}

void descrever(QStringList& d, const QString& p, const TgbContaBancaria& c)
{
    d << texto(p + QStringLiteral("Banco"), c.Banco.Codigo()) << texto(p + QStringLiteral("CodigoAgencia"), c.CodigoAgencia)
      << texto(p + QStringLiteral("DigitoAgencia"), c.DigitoAgencia) << texto(p + QStringLiteral("PostoAgencia"), c.PostoAgencia)
      << texto(p + QStringLiteral("NumeroConta"), c.NumeroConta) << texto(p + QStringLiteral("DigitoConta"), c.DigitoConta)
      << texto(p + QStringLiteral("BancoCorrespondente"), c.BancoCorrespondente)
      << texto(p + QStringLiteral("CodigoAgenciaCorrespondente"), c.CodigoAgenciaCorrespondente)
      << texto(p + QStringLiteral("DigitoAgenciaCorrespondente"), c.DigitoAgenciaCorrespondente)
      << texto(p + QStringLiteral("NumeroContaCorrespondente"), c.NumeroContaCorrespondente)
      << texto(p + QStringLiteral("DigitoContaCorrespondente"), c.DigitoContaCorrespondente)
      << texto(p + QStringLiteral("CIP"), c.CIP) << texto(p + QStringLiteral("NomeCliente"), c.NomeCliente)
      << texto(p + QStringLiteral("TipoConta"), c.TipoConta) << texto(p + QStringLiteral("UsoBanco"), c.UsoBanco)
      << texto(p + QStringLiteral("TipoContrato"), c.TipoContrato)
      << texto(p + QStringLiteral("NumeroContrato"), c.NumeroContrato)
      << texto(p + QStringLiteral("DigitoContrato"), c.DigitoContrato)
      << p + QStringLiteral("ImprimirDigitoBoleto=%1").arg(c.ImprimirDigitoBoleto)
      << p + QStringLiteral("NossoNumeroRegraPadrao=%1").arg(c.NossoNumeroRegraPadrao)
      << texto(p + QStringLiteral("BoletoResponsabilidade"), c.BoletoResponsabilidade);
}

// Describes the part that beneficiary, payer and guarantor have in common and hands address and
// account to the overloads above with a longer prefix. It appends a fixed number of entries, which
// the comparisons by index rely on.
void descrever(QStringList& d, const QString& p, const TgbPessoa& s)
{
    d << p + QStringLiteral("TipoInscricao=%1").arg(int(s.TipoInscricao))
      << texto(p + QStringLiteral("NumeroCPFCGC"), s.NumeroCPFCGC) << texto(p + QStringLiteral("Nome"), s.Nome)
      << texto(p + QStringLiteral("EnderecoCedente"), s.EnderecoCedente)
      << texto(p + QStringLiteral("RazaoSocial"), s.RazaoSocial);
    descrever(d, p + QStringLiteral("Endereco."), s.Endereco());
    descrever(d, p + QStringLiteral("Conta."), s.ContaBancaria());
}

// Every field of a title, one "name=value" a line.
QStringList descrever(const TgbTitulo& t)
{
    QStringList d;
    const TgbCedente& c = t.Cedente();
    // Picks the TgbPessoa overload, which sees just the common part of the beneficiary; the fields
    // that TgbCedente adds have to be appended by the next statement.
    descrever(d, QStringLiteral("Cedente."), c);
    d << texto(QStringLiteral("Cedente.CodigoConvenio"), c.CodigoConvenio)
      << texto(QStringLiteral("Cedente.IdentificacaoEmpresa"), c.IdentificacaoEmpresa)
      << texto(QStringLiteral("Cedente.CodigoEmpresaBanco"), c.CodigoEmpresaBanco)
      << texto(QStringLiteral("Cedente.CodigoCedente"), c.CodigoCedente)
      << texto(QStringLiteral("Cedente.DigitoCodigoCedente"), c.DigitoCodigoCedente)
      << texto(QStringLiteral("Cedente.LinhaDigitavelRecibPagador"), c.LinhaDigitavelRecibPagador)
      << QStringLiteral("Cedente.Cedente7posicoes=%1").arg(c.Cedente7posicoes);
    descrever(d, QStringLiteral("Sacado."), t.Sacado);
    descrever(d, QStringLiteral("SacadoAvalista."), t.SacadoAvalista());
    d << QStringLiteral("TipoOcorrencia=%1").arg(int(t.TipoOcorrencia))
      << texto(QStringLiteral("OcorrenciaOriginal"), t.OcorrenciaOriginal())
      << texto(QStringLiteral("MotivoRejeicaoComando"), t.MotivoRejeicaoComando)
      << texto(QStringLiteral("LocalPagamento"), t.LocalPagamento()) << texto(QStringLiteral("SeuNumero"), t.SeuNumero)
      << texto(QStringLiteral("NossoNumero"), t.NossoNumero) << texto(QStringLiteral("NumeroDocumento"), t.NumeroDocumento())
      << texto(QStringLiteral("Carteira"), t.Carteira)
      << QStringLiteral("Aceite=%1 Comprovante=%2 Ficha=%3 Especie=%4 Emissao=%5")
             .arg(int(t.AceiteDocumento()))
             .arg(int(t.ImprimeComprovanteEntrega()))
             .arg(int(t.ImprimeFichaRegistro()))
             .arg(int(t.EspecieDocumento))
             .arg(int(t.EmissaoBoleto()));
    const TDateTime datas[] = {t.DataProcessamento(), t.DataDocumento(), t.DataVencimento,  t.DataOcorrencia(), t.DataCredito,
                               t.DataAbatimento(),    t.DataDesconto(),  t.DataMoraJuros(), t.DataProtesto(),   t.DataBaixa()};
    // Six decimals of a day are about 0.09 seconds, so times of day are compared as well as dates.
    // The ten entries share the name "Data", so in a failure the position, in the order of the
    // array, tells which date differs. The amounts below work the same way under "Valor".
    for (TDateTime v : datas)
        d << QStringLiteral("Data=%1").arg(v, 0, 'f', 6);
    const TCurrency valores[] = {
        t.ValorDocumento, t.ValorDespesaCobranca, t.ValorAbatimento,     t.ValorDesconto,        t.ValorMoraJuros,
        t.ValorIOF,       t.ValorOutrasDespesas,  t.ValorOutrosCreditos, t.DescontoAbatimento(), t.ValorCobrado()};
    for (TCurrency v : valores)
        d << QStringLiteral("Valor=%1").arg(v);
    // The instructions are joined into one entry whatever their number. With an entry for each, a
    // title with two instructions would have a longer list than a new one, and the tests that
    // compare two titles index by index would no longer line up.
    d << QStringLiteral("Instrucoes=%1").arg(t.Instrucoes().join(u'|')) << texto(QStringLiteral("Parcela"), t.Parcela())
      << QStringLiteral("TipoIdentificadorBoleto=%1 CobrancaRegistrada=%2 Obs=%3")
             .arg(t.TipoIdentificadorBoleto())
             .arg(t.CobrancaRegistrada())
             .arg(t.GeraObsevacaoPadraoVariaveis())
      << texto(QStringLiteral("DataJuliana"), t.DataJuliana()) << texto(QStringLiteral("ChaveASBACE"), t.ChaveASBACE());
    return d;
}

// One inner list for each title, in the order of the collection, so comparing two results checks
// the number and order of the titles as well as their fields.
QList<QStringList> descrever(const TgbCobranca& c)
{
    QList<QStringList> r;
    for (int i = 0; i < c.Titulos.Count(); ++i)
        r << descrever(*c.Titulos[i]);
    return r;
}

// A different value in every field of a title, `n` telling titles apart.
void preencherTextos(std::initializer_list<QString*> textos, const QString& prefixo, const QString& n)
{
    // The running number makes the texts of one call differ from each other, so a copy that swaps
    // two of these fields is noticed. With prefix "pessoa" and n "1" the fields get "pessoa0-1",
    // "pessoa1-1" and so on, in the order listed.
    int i = 0;
    for (QString* t : textos)
        *t = prefixo + QString::number(i++) + u'-' + n;
}

// Expects `n` to be a single digit: it completes an eight-digit CEP and a three-digit bank code,
// and the title overload also uses it as a number. "1" gives state "S1", CEP "89010001" and bank
// "341".
void preencherTudo(TgbPessoa& p, const QString& n)
{
    p.TipoInscricao = tiPessoaJuridica;
    preencherTextos({&p.NumeroCPFCGC, &p.Nome, &p.EnderecoCedente, &p.RazaoSocial}, QStringLiteral("pessoa"), n);
    TgbEndereco& e = p.Endereco();
    preencherTextos({&e.Rua, &e.Numero, &e.Complemento, &e.Bairro, &e.Cidade, &e.EMail}, QStringLiteral("endereco"), n);
    e.SetEstado(QStringLiteral("S") + n);
    e.SetCEP(QStringLiteral("8901000") + n);
    TgbContaBancaria& c = p.ContaBancaria();
    preencherTextos({&c.CodigoAgencia, &c.DigitoAgencia, &c.PostoAgencia, &c.NumeroConta, &c.DigitoConta, &c.BancoCorrespondente,
                     &c.CodigoAgenciaCorrespondente, &c.DigitoAgenciaCorrespondente, &c.NumeroContaCorrespondente,
                     &c.DigitoContaCorrespondente, &c.CIP, &c.NomeCliente, &c.TipoConta, &c.UsoBanco, &c.TipoContrato,
                     &c.NumeroContrato, &c.DigitoContrato, &c.BoletoResponsabilidade},
                    QStringLiteral("conta"), n);
    c.Banco.SetCodigo(QStringLiteral("34") + n);
    c.ImprimirDigitoBoleto = 1;
    c.NossoNumeroRegraPadrao = 1;
}

// Fills the common part of the beneficiary through the TgbPessoa overload and then its own fields.
// A field added to the model has to be added here and in descrever, with a value that a new title
// does not have, or the copy test does not cover it.
void preencherTudo(TgbTitulo& t, const QString& n)
{
    preencherTudo(t.Cedente(), n);
    TgbCedente& c = t.Cedente();
    preencherTextos({&c.CodigoConvenio, &c.IdentificacaoEmpresa, &c.CodigoEmpresaBanco, &c.CodigoCedente, &c.DigitoCodigoCedente,
                     &c.LinhaDigitavelRecibPagador},
                    QStringLiteral("cedente"), n);
    c.Cedente7posicoes = true;
    preencherTudo(t.Sacado, n);
    preencherTudo(t.SacadoAvalista(), n);
    preencherTextos({&t.OcorrenciaOriginal(), &t.MotivoRejeicaoComando, &t.LocalPagamento(), &t.SeuNumero, &t.NossoNumero,
                     &t.NumeroDocumento(), &t.Carteira, &t.Parcela(), &t.DataJuliana(), &t.ChaveASBACE()},
                    QStringLiteral("titulo"), n);
    t.TipoOcorrencia = toRetornoLiquidado;
    t.AceiteDocumento() = adSim;
    t.ImprimeComprovanteEntrega() = aSim;
    t.ImprimeFichaRegistro() = tSim;
    t.EspecieDocumento = edWarrant;
    t.EmissaoBoleto() = ebBancoReemite;
    TDateTime* datas[] = {&t.DataProcessamento(), &t.DataDocumento(), &t.DataVencimento,  &t.DataOcorrencia(), &t.DataCredito,
                          &t.DataAbatimento(),    &t.DataDesconto(),  &t.DataMoraJuros(), &t.DataProtesto(),   &t.DataBaixa()};
    // For n = 1 the ten dates run from 2 to 11 January 2026. Another `n` moves them all by whole
    // days, so a field differs between two titles even though a neighbouring field may hold the
    // same day.
    for (int i = 0; i < 10; ++i)
        *datas[i] = dia(2026, 1, 1 + i) + n.toInt();
    TCurrency* valores[] = {
        &t.ValorDocumento, &t.ValorDespesaCobranca, &t.ValorAbatimento,     &t.ValorDesconto,        &t.ValorMoraJuros,
        &t.ValorIOF,       &t.ValorOutrasDespesas,  &t.ValorOutrosCreditos, &t.DescontoAbatimento(), &t.ValorCobrado()};
    // For n = 1 these are 101, 201, up to 1001 cents: the hundreds tell the fields apart and the
    // last digit tells the titles apart.
    for (int i = 0; i < 10; ++i)
        *valores[i] = CurrencyFromCents(100 * (i + 1) + n.toInt());
    t.Instrucoes() = QStringList{QStringLiteral("instrucao 1 ") + n, QStringLiteral("instrucao 2 ") + n};
    t.TipoIdentificadorBoleto() = 2;
    t.CobrancaRegistrada() = 0;
    t.GeraObsevacaoPadraoVariaveis() = 1;
}

// Fills a title, checks that the filling reached the described entries, copies it in three ways
// and then changes one copy and the original in turn, describing the others after each change.
TEST(TituloCopia, ATitleWithEveryFieldSetIsCopiedCompleteAndEachCopyIsItsOwn)
{
    TgbTitulo original;
    preencherTudo(original, QStringLiteral("1"));
    // Every field holds a value a new title has not: the filled title covers the whole model.
    const QStringList novo = descrever(TgbTitulo());
    const QStringList cheio = descrever(original);
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(novo.size(), cheio.size());
    for (qsizetype i = 0; i < novo.size(); ++i)
        EXPECT_NE(novo[i], cheio[i]) << "field left as a new title's: " << novo[i].toStdString();

    TgbTitulo atribuido;
    atribuido.Assign(original);
    // The cast selects construction from the TgbTituloDados base, a different path from Assign
    // above and from the list's Add below, which makes its own title from a const reference.
    TgbTitulo dosDados(static_cast<const TgbTituloDados&>(original));
    TgbTituloList lista;
    lista.Add(original);
    for (const TgbTitulo* copia : {&atribuido, &dosDados, lista[0]})
        EXPECT_EQ(descrever(*copia), cheio);

    // Changing every field of one copy, its shared parts included, leaves the original and the
    // other copies as they were; changing the original leaves the copies.
    preencherTudo(atribuido, QStringLiteral("2"));
    // A fresh title filled with the same `n` shows what the overwritten copy should look like;
    // anything left over from the "1" values would make the two descriptions differ.
    TgbTitulo segundo;
    preencherTudo(segundo, QStringLiteral("2"));
    const QStringList mudado = descrever(atribuido);
    EXPECT_EQ(mudado, descrever(segundo));
    EXPECT_NE(mudado, cheio);
    EXPECT_EQ(descrever(original), cheio);
    EXPECT_EQ(descrever(dosDados), cheio);
    EXPECT_EQ(descrever(*lista[0]), cheio);
    // The opposite direction: here the source changes after the copies were made. By now
    // `atribuido` holds the "2" values, so it is compared with `mudado` and not with `cheio`.
    preencherTudo(original, QStringLiteral("3"));
    EXPECT_EQ(descrever(dosDados), cheio);
    EXPECT_EQ(descrever(atribuido), mudado);
}

// Title `b` is copied from `a` while guarantor, addresses and accounts are still unset, and then
// gets some of them. The changes must show in `b`, the parts beside them must still read as new,
// and `a` must show none of it.
TEST(TituloCopia, PartsNeverSetReadAsNewOnesWhateverIsChangedNextToThem)
{
    // A guarantor, an address or an account is rarely set: unset, it reads as a new one, and
    // setting it on one title gives it to that title alone.
    TgbTitulo a;
    a.Sacado.Nome = QStringLiteral("PAGADOR");
    TgbTitulo b(static_cast<const TgbTituloDados&>(a));
    // Reading through a const reference keeps the checks from using the access that the
    // assignments below write through, so they show what a plain read of an unset part gives.
    const TgbTitulo& lido = b;
    const QStringList novo = descrever(TgbTitulo());
    b.SacadoAvalista().Nome = QStringLiteral("AVALISTA");
    b.SacadoAvalista().Endereco().SetCEP(QStringLiteral("01310-100"));
    b.Sacado.ContaBancaria().NumeroConta = QStringLiteral("77");
    EXPECT_EQ(lido.SacadoAvalista().Nome, QStringLiteral("AVALISTA"));
    // The CEP was set with a hyphen and reads back as digits alone.
    EXPECT_EQ(lido.SacadoAvalista().Endereco().CEP(), QStringLiteral("01310100"));
    EXPECT_EQ(lido.SacadoAvalista().ContaBancaria().NumeroConta, QString());
    EXPECT_EQ(lido.Sacado.ContaBancaria().NumeroConta, QStringLiteral("77"));
    EXPECT_EQ(lido.Sacado.Endereco().CEP(), QString());
    EXPECT_EQ(lido.Cedente().ContaBancaria().Banco.Codigo(), QString());
    const QStringList doA = descrever(a);
    ASSERT_EQ(doA.size(), novo.size());
    // The payer's name is the one field set on `a`, so it is skipped. The dot in the prefix
    // matters: "SacadoAvalista.Nome=" does not match it, so a guarantor's name leaking from `b`
    // into `a` is still caught.
    for (qsizetype i = 0; i < novo.size(); ++i)
        if (!doA[i].startsWith(QLatin1String("Sacado.Nome="))) {
            EXPECT_EQ(doA[i], novo[i]);
        }
}

// A payer's name with characters that Windows-1252 writes in 0x80-0x9F and above 0xA0.
const QString kNome = QStringLiteral("JOSÉ “SILVA” – € ÇÃO");

// Gives one byte for each character, so a 400-character record stays 400 bytes. The default case
// keeps the low byte of the code, which is right for ASCII and from U+00A0 to U+00FF, where
// Windows-1252 agrees with Latin-1: É is 0xC9 in both. A test text with another character that
// Windows-1252 puts in 0x80-0x9F needs its own case here.
QByteArray cp1252(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'“': b += '\x93'; break;
        case u'”': b += '\x94'; break;
        case u'–': b += '\x96'; break;
        case u'€': b += '\x80'; break;
        default: b += char(c.unicode()); break;
        }
    }
    return b;
}

// Lays the name over a finished detail. The padding to 30 wipes the default name underneath:
// without it, "MARIA" over "JOSE DA SILVA" would leave "MARIADA SILVA". leftJustified does not
// cut, so a name longer than 30 would run into the positions that follow.
QString detalhe341Nome(const QString& ocorrencia, const QString& nosso, const QString& valor, const QString& credito,
                       const QString& nome)
{
    return Linha(400).em(1, detalhe341(ocorrencia, nosso, valor, credito)).em(325, nome.leftJustified(30)).texto();
}

// The three layouts read, each as lines in memory and the reader of that layout.
struct Layout {
    // The name appears in failure messages. `ler` calls the reader of the layout directly on the
    // lines, while the file tests give LerRetorno nothing but a path; the two results are then
    // compared.
    const char* nome;
    QStringList linhas;
    std::function<bool(TgbCobranca&, const QStringList&)> ler;
};

// The order counts: TitlesHoldTheRecordsFieldsOnANewTitle takes element 0 as the 341 return and
// lists its three details by hand, so a change to those records has to be made there too.
QList<Layout> layouts()
{
    QList<Layout> r;
    {
        // The credit dates cover a normal date, no date (six zeros) and a two-digit year of 70,
        // which is expected as 1970. The trailer's 5 counts the header, three details and itself.
        QStringList l{header400(QStringLiteral("341"))};
        l << detalhe341Nome(QStringLiteral("06"), QStringLiteral("10000001"), QStringLiteral("123456"), QStringLiteral("171226"),
                            kNome)
          << detalhe341Nome(QStringLiteral("02"), QStringLiteral("10000002"), QStringLiteral("5000"), QStringLiteral("000000"),
                            QStringLiteral("MARIA"))
          << detalhe341Nome(QStringLiteral("09"), QStringLiteral("10000003"), QStringLiteral("1"), QStringLiteral("010170"),
                            kNome)
          << trailer400(5);
        r << Layout{"341 CNAB 400", l, [](TgbCobranca& c, const QStringList& x) { return LerRetorno341(c, x); }};
    }
    {
        // A detail of bank 104 has its own positions: the occurrence is three digits at 80, the
        // account takes eleven digits at 22 with its check digit at 33, and the credit date is at
        // 294. The name needs no padding because it is laid over blanks.
        auto d = [](const QString& nosso, const QString& ocorrencia, const QString& nome) {
            return Linha(400)
                .em(1, QStringLiteral("101"))
                .em(4, QStringLiteral("12345678000195"))
                .em(18, QStringLiteral("0123"))
                .em(22, QStringLiteral("00000004567"))
                .em(33, QStringLiteral("8"))
                .em(38, QStringLiteral("NF") + nosso)
                .em(63, nosso)
                .em(80, ocorrencia)
                .em(107, QStringLiteral("01"))
                .em(153, QStringLiteral("0000000004321"))
                .em(176, QString(13, u'0'))
                .em(215, QString(39, u'0'))
                .em(267, QString(26, u'0'))
                .em(294, QStringLiteral("171226"))
                .em(325, nome)
                .texto();
        };
        const QStringList l{header400(QStringLiteral("104")), d(QStringLiteral("0000000001"), QStringLiteral("001"), kNome),
                            d(QStringLiteral("0000000002"), QStringLiteral("002"), QStringLiteral("MARIA")), trailer400(4)};
        r << Layout{"104 CNAB 400", l, [](TgbCobranca& c, const QStringList& x) { return LerRetorno104(c, x); }};
    }
    {
        QStringList l{fileHeader240(), batchHeader240()};
        // The second T segment is followed by another T and not by a U, so a title without a U
        // stands between two that have one. The last U carries a credit date of zeros.
        l << segmentoT(QStringLiteral("1"), QStringLiteral("06"), QStringLiteral("1000"), kNome)
          << segmentoU(QStringLiteral("55"), QStringLiteral("17122026"))
          << segmentoT(QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("2000"), QStringLiteral("MARIA"))
          << segmentoT(QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("3000"), kNome)
          << segmentoU(QStringLiteral("77"), QStringLiteral("00000000"));
        // The batch count is its header, five segments and this trailer, 7 in all. The list also
        // holds 7 lines at this moment, because the file header is in it and the trailer is not
        // yet, so its size can be used as it is.
        l << Linha(240).em(1, QStringLiteral("10400015")).em(18, seis(int(l.size())));
        // One batch, then the records of the whole file: 8 lines are in the list by now and this
        // trailer makes 9, giving "000001000009".
        l << Linha(240).em(1, QStringLiteral("10499999")).em(18, seis(1) + seis(int(l.size()) + 1));
        r << Layout{"104 CNAB 240", l, [](TgbCobranca& c, const QStringList& x) { return LerRetorno104(c, x); }};
    }
    return r;
}

// The ways a file may hold the same lines.
struct Forma {
    const char* nome;
    std::function<QByteArray(const QStringList&)> bytes;
};

// Writes the lines in Windows-1252. With `ultimoFim` false the line end goes between lines but not
// after the last one, so the trailer ends with the file.
QByteArray juntar(const QStringList& linhas, const QByteArray& fim, bool ultimoFim = true)
{
    QByteArray b;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        b += cp1252(linhas[i]);
        if (ultimoFim || i + 1 < linhas.size())
            b += fim;
    }
    return b;
}

// The forms built by `juntar` are Windows-1252 and vary just in their line ends; the last two
// change the encoding. In UTF-8 the 20 characters of kNome take 31 bytes, so positions in a record
// come out right only when counted in characters after decoding.
const Forma kFormas[] = {
    {"crlf", [](const QStringList& l) { return juntar(l, "\r\n"); }},
    {"lf", [](const QStringList& l) { return juntar(l, "\n"); }},
    {"cr", [](const QStringList& l) { return juntar(l, "\r"); }},
    {"no line end after the trailer", [](const QStringList& l) { return juntar(l, "\r\n", false); }},
    {"empty lines after the trailer", [](const QStringList& l) { return juntar(l, "\r\n") + "\r\n\n\r\n"; }},
    {"utf-8 with its mark", [](const QStringList& l) { return "\xEF\xBB\xBF" + l.join(QStringLiteral("\r\n")).toUtf8(); }},
    {"utf-16 with its mark",
     [](const QStringList& l) {
         const QString s = l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
         // The size is passed because ASCII characters have a zero byte in UTF-16, at which a
         // plain C string would stop. FF FE marks little-endian, while utf16() gives the byte
         // order of the machine, so mark and data agree on a little-endian host.
         return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
     }},
};

}  // namespace

// Reads the lines of each layout from memory once and takes the result as the expected one, then
// writes them in each of the seven forms and reads the file through LerRetorno. What is compared
// is the two ways of reading; the values themselves are checked in the tests further down.
TEST(RetornoLeitura, FileAndLinesInMemoryGiveTheSameTitlesInEveryForm)
{
    QTemporaryDir dir;
    for (const Layout& layout : layouts()) {
        TgbCobranca memoria;
        ASSERT_TRUE(layout.ler(memoria, layout.linhas)) << layout.nome;
        // Keeps two empty results from counting as equal titles.
        ASSERT_GE(memoria.Titulos.Count(), 2) << layout.nome;
        const QList<QStringList> esperado = descrever(memoria);
        for (const Forma& forma : kFormas) {
            const QString caminho = dir.filePath(QStringLiteral("retorno.txt"));
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(forma.bytes(layout.linhas));
            // Closing flushes what QFile still holds in its buffer; LerRetorno opens the file by
            // its path and could otherwise find it incomplete.
            f.close();
            TgbCobranca c;
            c.NomeArquivo = caminho;
            ASSERT_TRUE(c.LerRetorno()) << layout.nome << ", " << forma.nome;
            EXPECT_EQ(c.DataArquivo, memoria.DataArquivo) << layout.nome << ", " << forma.nome;
            EXPECT_EQ(c.NumeroArquivo, memoria.NumeroArquivo) << layout.nome << ", " << forma.nome;
            EXPECT_EQ(descrever(c), esperado) << layout.nome << ", " << forma.nome;
        }
    }
}

TEST(RetornoLeitura, RecordsAcrossTheReadersBlocksGiveTheSameTitles)
{
    // Enough details that the 1 MiB blocks end inside records, at a CR and between CR and LF.
    constexpr int kBloco = 1 << 20;
    QTemporaryDir dir;
    for (const QByteArray& fim : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        // Enough records to pass the third 1 MiB boundary with each line end. For CR LF a record
        // takes 402 bytes: 3145728 / 402 is 7825, plus 3 gives 7828 details, and with header and
        // trailer the file has 7830 * 402 = 3147660 bytes.
        const int detalhes = 3 * kBloco / (400 + int(fim.size())) + 3;
        QStringList linhas{header400(QStringLiteral("341"))};
        // Each detail has its own number and amount, so a record lost, repeated or joined from two
        // halves shows up at its index. Detail 3 has number 00000003, 4 cents and the accented
        // name; detail 4 has the plain name "N4".
        for (int i = 0; i < detalhes; ++i)
            linhas << detalhe341Nome(QStringLiteral("06"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                                     QString::number(i + 1), QStringLiteral("171226"),
                                     i % 2 ? kNome : QStringLiteral("N%1").arg(i));
        linhas << trailer400(detalhes + 2);
        TgbCobranca memoria;
        ASSERT_TRUE(LerRetorno341(memoria, linhas));
        TgbCobranca c;
        c.NomeArquivo = dir.filePath(QStringLiteral("grande.txt"));
        QFile f(c.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(juntar(linhas, fim));
        f.close();
        ASSERT_TRUE(c.LerRetorno());
        ASSERT_EQ(c.Titulos.Count(), detalhes);
        // ASSERT stops at the first title that differs; one shifted record would otherwise report
        // thousands.
        for (int i = 0; i < detalhes; ++i)
            ASSERT_EQ(descrever(*c.Titulos[i]), descrever(*memoria.Titulos[i])) << "title " << i;
    }
}

TEST(RetornoLeitura, TitlesHoldTheRecordsFieldsOnANewTitle)
{
    // The titles of the 341 return against a new title given by hand what the header and the
    // detail carry: no other field differs from a new title's.
    TgbCobranca c;
    ASSERT_TRUE(LerRetorno341(c, layouts()[0].linhas));
    ASSERT_EQ(c.Titulos.Count(), 3);
    // The payer's name is expected with its padding to 30, as it stands in the record. A credit
    // date of 0 is what a title without one holds.
    const struct {
        TTipoOcorrencia ocorrencia;
        const char* nosso;
        long long centavos;
        TDateTime credito;
        QString nome;
    } casos[] = {
        {toRetornoLiquidado, "10000001", 123456, dia(2026, 12, 17), kNome.leftJustified(30)},
        {toRetornoRegistroConfirmado, "10000002", 5000, 0, QStringLiteral("MARIA").leftJustified(30)},
        {toRetornoBaixado, "10000003", 1, dia(1970, 1, 1), kNome.leftJustified(30)},
    };
    // Each expected title starts as a new one and gets just the fields listed. As the description
    // separates null from empty, a reader that stores an empty text in a field it should leave
    // alone fails here too.
    for (int i = 0; i < 3; ++i) {
        TgbTitulo e;
        e.Cedente().Nome = QStringLiteral("FRIGORIFICO TAVRO LTDA");
        e.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("341"));
        e.Cedente().TipoInscricao = tiPessoaJuridica;
        e.Cedente().NumeroCPFCGC = QStringLiteral("12345678000195");
        e.Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("0123");
        // The five digits at position 24 are expected both as account number and as beneficiary
        // code, and the digit at 29 as the check digit of both.
        e.Cedente().ContaBancaria().NumeroConta = e.Cedente().CodigoCedente = QStringLiteral("04567");
        e.Cedente().ContaBancaria().DigitoConta = e.Cedente().DigitoCodigoCedente = QStringLiteral("8");
        // The record's 25 positions from 38 are kept with their trailing blanks, unlike the
        // beneficiary's name from the header, which is expected without them.
        e.SeuNumero = QStringLiteral("NF1").leftJustified(25);
        e.NossoNumero = QLatin1String(casos[i].nosso);
        e.Carteira = QStringLiteral("109");
        e.TipoOcorrencia = casos[i].ocorrencia;
        e.ValorDocumento = CurrencyFromCents(casos[i].centavos);
        e.EspecieDocumento = edDuplicataMercantil;
        e.DataCredito = casos[i].credito;
        e.Sacado.Nome = casos[i].nome;
        e.Sacado.TipoInscricao = tiOutro;
        EXPECT_EQ(descrever(*c.Titulos[i]), descrever(e)) << "title " << i;
    }
}

TEST(RetornoLeitura, EachRecordKeepsTheBeneficiaryItCarries)
{
    // The middle record of each 400-character file names another agency, account and document:
    // its title has them, the records around it keep theirs, and a title changed after the read
    // changes alone.
    for (const Layout& layout : layouts()) {
        // The positions edited below belong to the 400-character details, so the 240-character
        // layout is left out.
        if (layout.linhas[0].size() != 400)
            continue;
        SCOPED_TRACE(layout.nome);
        // Index 76 is position 77, where header400 puts the bank code.
        const bool banco341 = layout.linhas[0].mid(76, 3) == QLatin1String("341");
        QStringList linhas = layout.linhas;
        QString& meio = linhas[2];
        meio.replace(3, 14, QStringLiteral("98765432000110"));
        meio.replace(17, 4, QStringLiteral("0999"));
        if (banco341)
            meio.replace(23, 6, QStringLiteral("099995"));
        else
            meio.replace(21, 12, QStringLiteral("000000999995"));
        TgbCobranca c;
        ASSERT_TRUE(layout.ler(c, linhas));
        ASSERT_GE(c.Titulos.Count(), 2);
        TgbCobranca semMudanca;
        ASSERT_TRUE(layout.ler(semMudanca, layout.linhas));
        const TgbTitulo& outro = *c.Titulos[1];
        const TgbCedente& ced = outro.Cedente();
        EXPECT_EQ(ced.NumeroCPFCGC, QStringLiteral("98765432000110"));
        EXPECT_EQ(ced.ContaBancaria().CodigoAgencia, QStringLiteral("0999"));
        EXPECT_EQ(ced.ContaBancaria().NumeroConta, banco341 ? QStringLiteral("09999") : QStringLiteral("00000099999"));
        EXPECT_EQ(ced.ContaBancaria().DigitoConta, QStringLiteral("5"));
        // Only the 341 reader is expected to fill the beneficiary code from the account; for bank
        // 104 it stays empty.
        EXPECT_EQ(ced.CodigoCedente, banco341 ? QStringLiteral("09999") : QString());
        EXPECT_EQ(ced.DigitoCodigoCedente, banco341 ? QStringLiteral("5") : QString());
        EXPECT_EQ(ced.Nome, QStringLiteral("FRIGORIFICO TAVRO LTDA"));
        EXPECT_EQ(ced.ContaBancaria().Banco.Codigo(), layout.linhas[0].mid(76, 3));
        for (int i = 0; i < c.Titulos.Count(); ++i)
            if (i != 1) {
                EXPECT_EQ(descrever(*c.Titulos[i]), descrever(*semMudanca.Titulos[i])) << "title " << i;
            }
        // The titles of one file name largely the same beneficiary, so a change through title 0
        // would reach the others if they shared that data on writing.
        c.Titulos[0]->Cedente().Nome = QStringLiteral("OUTRO");
        c.Titulos[0]->Cedente().ContaBancaria().CodigoAgencia = QStringLiteral("0001");
        for (int i = 1; i < c.Titulos.Count(); ++i) {
            EXPECT_EQ(c.Titulos[i]->Cedente().Nome, QStringLiteral("FRIGORIFICO TAVRO LTDA")) << "title " << i;
            // Checks for inequality because the expected agency is not the same for all: title 1
            // has 0999 and the others 0123.
            EXPECT_NE(c.Titulos[i]->Cedente().ContaBancaria().CodigoAgencia, QStringLiteral("0001")) << "title " << i;
        }
    }
}

TEST(RetornoLeitura, LinesKeptByTheCallerStayAsTheyWere)
{
    // The reader reuses the buffers of lines passed: a text kept from one is not changed by the
    // lines read after it, looked ahead at or taken.
    QTemporaryDir dir;
    // The lines differ in length and one is empty, so a kept text overwritten by a later line
    // would show. The empty line stands between others and is expected as a line of its own.
    const QStringList linhas{QStringLiteral("AAAA"), QStringLiteral("BB"), QString(), QStringLiteral("CCCCCC"),
                             QStringLiteral("D")};
    const QString caminho = gravar(dir, QStringLiteral("l.txt"), linhas);
    CnabLeitor leitor(caminho);
    QStringList guardadas;
    // Espiar counts from 0 at the next unread line, so 1 is the second line here. Peeking takes
    // nothing: the loop still starts with "AAAA".
    const QString espiada = leitor.Espiar(1)->Texto();
    while (const CnabLinha* l = leitor.Proxima()) {
        guardadas << l->Texto();
        // After the last line Espiar gives null, which ends the check. `l` is still read after the
        // peek, so looking ahead must leave the line last taken valid.
        if (const CnabLinha* seguinte = leitor.Espiar(0)) {
            EXPECT_EQ(seguinte->Numero(), l->Numero() + 1);
        }
    }
    EXPECT_EQ(guardadas, linhas);
    EXPECT_EQ(espiada, QStringLiteral("BB"));
}

TEST(RetornoLeitura, ListTakesOverANewTitleAndRefusesNone)
{
    TgbTituloList lista;
    auto t = std::make_unique<TgbTitulo>();
    t->NossoNumero = QStringLiteral("1");
    // The address is noted before the move, as `t` is null afterwards. Finding the same address in
    // the list shows that it took over the title itself and made no copy, unlike Add with a const
    // reference.
    TgbTitulo* p = t.get();
    EXPECT_EQ(lista.Add(std::move(t)), 0);
    EXPECT_EQ(lista[0], p);
    // A null pointer has to be refused before the list grows; the count of 1 below shows that no
    // empty place was left behind.
    EXPECT_THROW(lista.Add(std::unique_ptr<TgbTitulo>()), EBoleto);
    EXPECT_EQ(lista.Count(), 1);
}
