// The 400-character remittance and return files of banks 341 and 653.

#include "bankslips/check_digits.h"
#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

#include <vector>

namespace {

// Writes and reads the 400-character collection files of two banks that share one record layout,
// so the public functions differ only in the BancoArquivo they pass down. Writing goes through
// gerarRemessa, which builds a header, one detail per title and a trailer. Reading goes through
// lerRetorno, which checks the file first and then hands two callbacks to the shared detail loop.
// Between them, small tables turn occurrences and document kinds into codes and back. Bad data
// raises exceptions; the boolean results are true whenever a call returns.
struct BancoArquivo {
    QString codigo;
    QString nome;
};

// Built on the first call and kept until the program ends, so callers may hold the reference.
const BancoArquivo& banco341()
{
    static const BancoArquivo b{QStringLiteral("341"), QStringLiteral("Banco Itaú S.A.")};
    return b;
}

const BancoArquivo& banco653()
{
    static const BancoArquivo b{QStringLiteral("653"), QStringLiteral("Banco Indusval S. A. - Voiter")};
    return b;
}

// Codes for sending only; ocorrenciaRetorno reads a different table. 09 sent here asks for
// protest, while 09 in a return file means the title was written off. An occurrence without a code
// throws, since there is no neutral instruction to send in its place.
QString codigoOcorrencia(const TgbTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("47");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    default:
        throw EBoleto(
            QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2").arg(t.NossoNumero, t.SeuNumero));
    }
}

// Several kinds share a code, so the mapping does not fully reverse: edDuplicataServicoIndicacao
// goes out as 08, and especieRetorno reads 08 as edDuplicataServico.
QString codigoEspecie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

// Unlisted codes are accepted as toRetornoOutrasOcorrencias instead of stopping the reading.
TTipoOcorrencia ocorrenciaRetorno(long long codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6:
    case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16:
    case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34:
    case 45: return toRetornoDespesasProtesto;
    case 35:
    case 46: return toRetornoDespesasSustacaoProtesto;
    case 33:
    case 48: return toRetornoDebitoTarifas;
    default:
        // The ranges leave gaps on purpose of the table above: 34, 35, 45 and 46 have their own
        // cases, while 31, 47, 49 and 50 fall through to the general result.
        if ((codigo >= 26 && codigo <= 30) || (codigo >= 36 && codigo <= 44) || (codigo >= 51 && codigo <= 56))
            return toRetornoDebitoTarifas;
        return toRetornoOutrasOcorrencias;
    }
}

// Counterpart of codigoEspecie; 99 and any unlisted code become edOutros.
TEspecieDocumento especieRetorno(long long codigo)
{
    switch (codigo) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
    }
}

// The title's bank code is brought to three digits by CampoNum before the comparison, because
// b.codigo is held in that form.
void verificarBanco(const BancoArquivo& b, const TgbTitulo& t)
{
    if (CampoNum(t.Cedente().ContaBancaria().Banco.Codigo(), 3) != b.codigo)
        throw EBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(b.codigo, b.nome));
}

// Lines go straight into `remessa`, so when a title is refused the list still holds the header and
// the titles before it; use it only after a normal return.
bool gerarRemessa(const BancoArquivo& b, TgbCobranca& c, QStringList& remessa)
{
    remessa.clear();
    CnabRegistro h = HeaderRemessa400(c, QString());
    // The header has room for one account and takes the first title's; each detail below carries
    // the account of its own title.
    const TgbContaBancaria& conta = c.Titulos[0]->Cedente().ContaBancaria();
    h.Campo(31, 32, QStringLiteral("00"))
        .Campo(33, 37, CnabNum(conta.NumeroConta, 5, QStringLiteral("Conta")))
        .Campo(38, 38, CnabAlfa(conta.DigitoConta, 1));
    remessa.append(h.Linha());

    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TgbTitulo& t = *c.Titulos[i];
        // Checked for every title, as each one brings its own beneficiary and bank.
        verificarBanco(b, t);
        const TgbContaBancaria& ct = t.Cedente().ContaBancaria();
        CnabRegistro d(400);
        // Positions not placed stay blank, such as 30..37, 87..107 and 157..160. CnabNum refuses a
        // number that is too long, whereas CnabAlfa cuts the text. An amount of 1234.56 in 13
        // positions becomes 0000000123456. Only the discount date may be unset, giving zeros. The
        // header is record 1, so the title at index 0 gets sequence 000002.
        d.Campo(1, 1, QStringLiteral("1"))
            .Campo(2, 3, CodigoInscricao400(t.Cedente().TipoInscricao))
            .Campo(4, 17, CnabDocumento(t.Cedente().NumeroCPFCGC, 14, QStringLiteral("CPF/CNPJ do beneficiário"), &t))
            .Campo(18, 21, CnabNum(ct.CodigoAgencia, 4, QStringLiteral("Agência"), &t))
            .Campo(22, 23, QStringLiteral("00"))
            .Campo(24, 28, CnabNum(ct.NumeroConta, 5, QStringLiteral("Conta"), &t))
            .Campo(29, 29, CnabAlfa(ct.DigitoConta, 1))
            .Campo(38, 62, CnabAlfa(t.SeuNumero, 25))
            .Campo(63, 70, CnabNum(t.NossoNumero, 8, QStringLiteral("Nosso número"), &t))
            .Campo(71, 83, QString(13, u'0'))
            .Campo(84, 86, CnabNum(t.Carteira, 3, QStringLiteral("Carteira"), &t))
            .Campo(108, 108, QStringLiteral("I"))
            .Campo(109, 110, codigoOcorrencia(t))
            .Campo(111, 120, CnabAlfa(t.NumeroDocumento(), 10))
            .Campo(121, 126, CnabData(t.DataVencimento, false, QStringLiteral("Data de vencimento"), &t))
            .Campo(127, 139, CnabValor(t.ValorDocumento, 13, QStringLiteral("Valor do documento"), &t))
            .Campo(140, 142, CampoNum(ct.Banco.Codigo(), 3))
            .Campo(143, 147, QString(5, u'0'))
            .Campo(148, 149, codigoEspecie(t.EspecieDocumento))
            .Campo(150, 150, t.AceiteDocumento() == adSim ? QStringLiteral("A") : QStringLiteral("N"))
            .Campo(151, 156, CnabData(t.DataDocumento(), false, QStringLiteral("Data do documento"), &t))
            .Campo(161, 173, CnabValor(t.ValorMoraJuros, 13, QStringLiteral("Valor de mora"), &t))
            .Campo(174, 179, CnabData(t.DataDesconto(), false, QStringLiteral("Data do desconto"), &t, true))
            .Campo(180, 192, CnabValor(t.ValorDesconto, 13, QStringLiteral("Valor do desconto"), &t))
            .Campo(193, 205, CnabValor(t.ValorIOF, 13, QStringLiteral("Valor do IOF"), &t))
            .Campo(206, 218, CnabValor(t.ValorAbatimento, 13, QStringLiteral("Valor do abatimento"), &t))
            .Campo(395, 400, CnabNum(i + 2, 6, QStringLiteral("Sequência")));
        // Completes the same record, so it must come before the line is appended.
        CamposPagador400(d, t, 30);
        remessa.append(d.Linha());
    }
    remessa.append(Trailer400(c.Titulos.Count()));
    return true;
}

// Compares the two characters exactly; blanks or any other text give tiOutro without an error.
TTipoInscricao inscricao400(QStringView codigo)
{
    if (codigo == QLatin1String("01"))
        return tiPessoaFisica;
    if (codigo == QLatin1String("02"))
        return tiPessoaJuridica;
    return tiOutro;
}

bool lerRetorno(const BancoArquivo& b, TgbCobranca& c, CnabLeitor& retorno)
{
    // Must run before the details are read, since LerDetalhes400 needs its result.
    const Retorno400 r = VerificarRetorno400(c, retorno, b.codigo, b.nome,
                                             c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"), 109);
    // Declared outside the callback so that it lasts across records: while the field repeats, all
    // titles share one text, and a new one is made only when it changes.
    QString carteira;
    // Captured by reference like `carteira`, so both must outlive the LerDetalhes400 call.
    CnabTextos textos;
    LerDetalhes400(
        c, retorno, r,
        [](const CnabLinha& l, TgbTitulo& modelo) {
            // The account is read from 24..28 and its digit from 29, the positions where
            // gerarRemessa writes them.
            CedenteRetorno400(l, modelo, inscricao400(l.Vista(2, 3)), 24, 28, 29, true);
        },
        [&](const CnabLinha& l, TgbTitulo& t) {
            // The texts keep the full width of their fields, padding blanks included, as Campos
            // does not trim.
            l.Campos(textos, {{38, 62, &t.SeuNumero}, {63, 70, &t.NossoNumero}, {325, 354, &t.Sacado.Nome}});
            // One position earlier than in the remittance, which writes this field at 84..86.
            t.Carteira = l.Campo(83, 85, carteira);
            t.TipoOcorrencia = ocorrenciaRetorno(l.Inteiro(109, 110, QStringLiteral("ocorrência")));
            ValoresRetorno400(l, t);
            // Blank is tested first so that it means edOutros and never reaches Inteiro, which
            // expects digits.
            t.EspecieDocumento =
                l.Vista(174, 175).trimmed().isEmpty() ? edOutros : especieRetorno(l.Inteiro(174, 175, QStringLiteral("espécie")));
            // 150324 reads as 15 March 2024, and all zeros leave the date unset (0).
            t.DataCredito = l.Data(296, 301, QStringLiteral("data do crédito"));
            t.Sacado.TipoInscricao = tiOutro;
        });
    return true;
}

}  // namespace

bool GerarRemessa341(TgbCobranca& ACobranca, QStringList& Remessa)
{
    return gerarRemessa(banco341(), ACobranca, Remessa);
}
bool LerRetorno341(TgbCobranca& ACobranca, CnabLeitor& Retorno)
{
    return lerRetorno(banco341(), ACobranca, Retorno);
}
// Wraps lines already in memory in a reader; passing that reader selects the overload above, so
// both forms follow one path.
bool LerRetorno341(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    CnabLeitor leitor(Retorno);
    return LerRetorno341(ACobranca, leitor);
}
// Same layout as 341; only the code and name used in the checks and messages change.
bool GerarRemessa653(TgbCobranca& ACobranca, QStringList& Remessa)
{
    return gerarRemessa(banco653(), ACobranca, Remessa);
}
bool LerRetorno653(TgbCobranca& ACobranca, CnabLeitor& Retorno)
{
    return lerRetorno(banco653(), ACobranca, Retorno);
}
bool LerRetorno653(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    CnabLeitor leitor(Retorno);
    return LerRetorno653(ACobranca, leitor);
}
