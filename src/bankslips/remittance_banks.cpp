/*
 * Gives the bank classes their remittance and return operations and supplies the steps that the
 * 400-character layouts share. Registration binds a bank code to functions that throw, to
 * functions that return false, or to real writers and readers. For a remittance, HeaderRemessa400,
 * CamposPagador400 and Trailer400 fill fixed positions, counted from 1. For a return,
 * VerificarRetorno400 consumes the header record and builds a model title, CedenteRetorno400 keeps
 * the model's beneficiary in step with the current detail, and ValoresRetorno400 fills the amounts
 * of the title copied from it.
 */
#include "bankslips/remittance_banks.h"

#include "bankslips/check_digits.h"
#include "bankslips/cnab.h"

#include <iterator>
#include <mutex>
#include <utility>

namespace {

// The banks without a file layout: code and name quoted in their messages (275's message names 356).
struct BancoSemLayout {
    const char* codigo;
    const char* codigoMensagem;
    const char* nome;
};

constexpr BancoSemLayout kSemLayout[] = {
    {"001", "001", "Banco do Brasil SA"},
    {"004", "004", "BANCO DO NORDESTE"},
    {"021", "021", "BANESTES"},
    {"033", "033", "Santander"},
    {"212", "212", " Banco Original S/A"},
    {"246", "246", "ABC do Brasil"},
    {"275", "356", "Banco Real S.A."},
    {"347", "347", "SUDAMERIS"},
    {"356", "356", "Banco Real ABN AMRO"},
    {"399", "399", "HSBC"},
    {"409", "409", "UNIBANCO"},
    {"422", "422", "Banco Safra"},
    {"453", "453", "BANCO RURAL"},
    {"479", "479", "Bank Boston"},
    {"604", "604", "BANCO INDUSTRIAL DO BRASIL"},
    {"643", "643", "Banco Pine S/A"},
    {"745", "745", "CITIBANK"},
};

// The banks whose operations answer that they produced nothing.
constexpr const char* kSemArquivo[] = {"224", "237", "329", "457", "707", "748", "756"};

// The operation's parameters do not say which bank was asked for, so the row index is a template
// argument and each row gets a function of its own.
template <int I> bool remessaIndisponivel(TgbCobranca&, QStringList&)
{
    // For I = 6, the row of class 275, the message quotes "356 - Banco Real S.A.", because it
    // takes codigoMensagem and not codigo.
    throw EBoleto(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                      .arg(QLatin1String(kSemLayout[I].codigoMensagem), QString::fromUtf8(kSemLayout[I].nome)));
}

template <int I> bool retornoIndisponivel(TgbCobranca&, CnabLeitor&)
{
    throw EBoleto(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                      .arg(QLatin1String(kSemLayout[I].codigoMensagem), QString::fromUtf8(kSemLayout[I].nome)));
}

// Unlike remessaIndisponivel this does not throw: the caller gets false and the list stays
// untouched.
bool remessaVazia(TgbCobranca&, QStringList&)
{
    return false;
}
bool retornoVazio(TgbCobranca&, CnabLeitor&)
{
    return false;
}

// The fold expression makes one call per index, so a new row in kSemLayout is installed without
// further code.
template <int... I> void instalarSemLayout(std::integer_sequence<int, I...>)
{
    (DefinirOperacoesArquivo(QLatin1String(kSemLayout[I].codigo), &remessaIndisponivel<I>, &retornoIndisponivel<I>), ...);
}

}  // namespace

void RegistrarArquivosBancos()
{
    // Concurrent callers wait until the first one finishes. If the lambda throws, the flag stays
    // unset and the next call runs it again from the start.
    static std::once_flag once;
    std::call_once(once, [] {
        // The classes are registered before operations are assigned to them by code.
        RegistrarBancos();
        instalarSemLayout(std::make_integer_sequence<int, int(std::size(kSemLayout))>());
        for (const char* codigo : kSemArquivo)
            DefinirOperacoesArquivo(QLatin1String(codigo), &remessaVazia, &retornoVazio);
        // These three codes are in neither table, so no assignment here replaces an earlier one.
        // LerRetorno341 has two overloads; the parameter type selects the one that takes a
        // CnabLeitor.
        DefinirOperacoesArquivo(QStringLiteral("341"), &GerarRemessa341, &LerRetorno341);
        DefinirOperacoesArquivo(QStringLiteral("653"), &GerarRemessa653, &LerRetorno653);
        DefinirOperacoesArquivo(QStringLiteral("104"), &GerarRemessa104, &LerRetorno104);
    });
}

QString CodigoInscricao400(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    // Any other value, including an enumerator added later, becomes "03" without an error.
    default: return QStringLiteral("03");
    }
}

QString CnabDocumento(const QString& valor, int tamanho, const QString& campo, const TgbTitulo* titulo)
{
    QString v = valor;
    // "12.345.678/0001-95" becomes "12345678000195", which fits 14 positions. Other characters,
    // such as spaces or letters, stay in and reach CnabNum.
    v.remove(u'.').remove(u'-').remove(u'/');
    return CnabNum(v, tamanho, campo, titulo);
}

void VerificarTamanho(const CnabLinha& registro, int tamanho)
{
    if (registro.Texto().size() != tamanho)
        registro.Falha(
            QStringLiteral("o registro tem %1 caracteres; o layout exige %2").arg(registro.Texto().size()).arg(tamanho));
}

void CamposPagador400(CnabRegistro& d, const TgbTitulo& t, int larguraNome)
{
    const TgbEndereco& e = t.Sacado.Endereco();
    // A larguraNome of 30 ends the name at 264 and leaves 265 to 274 to the caller; 40 fills up to
    // 274. A larger value would run into the address at 275.
    d.Campo(219, 220, CodigoInscricao400(t.Sacado.TipoInscricao))
        .Campo(221, 234, CnabDocumento(t.Sacado.NumeroCPFCGC, 14, QStringLiteral("CPF/CNPJ do pagador"), &t))
        .Campo(235, 234 + larguraNome, CnabAlfa(t.Sacado.Nome, larguraNome))
        .Campo(275, 314, CnabEnderecoSacado(e, 40))
        .Campo(315, 326, CnabAlfa(e.Bairro, 12))
        .Campo(327, 334, CampoEsq(e.CEP(), 8, u'0'))
        .Campo(335, 349, CnabAlfa(e.Cidade, 15))
        .Campo(350, 351, CampoNumBranco(e.Estado(), 2));
}

CnabRegistro HeaderRemessa400(const TgbCobranca& c, const QString& nomeBanco)
{
    // Must come before the access to Titulos[0], which needs at least one title.
    if (c.Titulos.Count() == 0)
        throw EBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    // Only the first title supplies the beneficiary and account; the others are not compared with
    // it here.
    const TgbTitulo& primeiro = *c.Titulos[0];
    const TgbContaBancaria& conta = primeiro.Cedente().ContaBancaria();
    CnabRegistro h(400);
    // Positions 31 to 46 and 101 to 394 are not set here. The record is returned instead of its
    // text so that the caller can still add its own fields there.
    h.Campo(1, 11, QStringLiteral("01REMESSA01"))
        .Campo(12, 26, CnabAlfa(QStringLiteral("COBRANCA"), 15))
        .Campo(27, 30, CnabNum(conta.CodigoAgencia, 4, QStringLiteral("Agência")))
        .Campo(47, 76, CnabAlfa(primeiro.Cedente().Nome, 30))
        .Campo(77, 79, CampoNum(conta.Banco.Codigo(), 3))
        .Campo(80, 94, CnabAlfa(nomeBanco.isEmpty() ? conta.Banco.Nome() : nomeBanco, 15))
        .Campo(95, 100, CnabData(c.DataArquivo, false, QStringLiteral("Data do arquivo")))
        .Campo(395, 400, QStringLiteral("000001"));
    return h;
}

QString Trailer400(int titulos)
{
    CnabRegistro tr(400);
    // The sum counts on one detail record per title: the header is 1, the details follow, and the
    // trailer is last. Three titles give details 2 to 4 and trailer 5.
    tr.Campo(1, 1, QStringLiteral("9")).Campo(395, 400, CnabNum(titulos + 2, 6, QStringLiteral("Sequência")));
    return tr.Linha();
}

Retorno400 VerificarRetorno400(TgbCobranca& c, CnabLeitor& retorno, const QString& codigo, const QString& nome,
                               const QString& naoRetorno, int posicaoNumero)
{
    // Emptied before the first check, so a header that is refused also leaves no titles from an
    // earlier file.
    c.Titulos.Clear();
    const CnabLinha* h = retorno.Proxima();
    if (!h)
        throw EBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // The kind of file is checked before the bank and the length, so a file that is no return gets
    // the caller's message and not one about its size.
    if (!h->Texto().startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw EBoleto(naoRetorno);
    if (h->Campo(77, 79) != codigo)
        throw EBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
    VerificarTamanho(*h, 400);
    Retorno400 r;
    r.dataArquivo = h->Data(95, 100, QStringLiteral("data do arquivo"));
    // The end is inclusive, so + 4 gives five digits: a start of 109 reads 109 to 113.
    r.numeroArquivo = int(h->Inteiro(posicaoNumero, posicaoNumero + 4, QStringLiteral("número do arquivo")));
    // The model holds only what the header gives: name and bank code. Document, agency and account
    // come from the details through CedenteRetorno400.
    r.modelo = std::make_unique<TgbTitulo>();
    r.modelo->Cedente().Nome = h->CampoAparado(47, 76);
    r.modelo->Cedente().ContaBancaria().Banco.SetCodigo(codigo);
    return r;
}

void CedenteRetorno400(const CnabLinha& l, TgbTitulo& modelo, TTipoInscricao tipo, int contaInicio, int contaFim, int digito,
                       bool codigoCedente)
{
    // The comparison reads through the const Cedente(). The non-const one is reached only when a
    // field differs, which is what lets titles with an equal beneficiary go on sharing it.
    const TgbCedente& atual = std::as_const(modelo).Cedente();
    const TgbContaBancaria& conta = atual.ContaBancaria();
    // With codigoCedente the beneficiary code must match too, so a model with the right account
    // but no code yet is still updated.
    if (atual.TipoInscricao == tipo && l.Vista(4, 17) == atual.NumeroCPFCGC && l.Vista(18, 21) == conta.CodigoAgencia &&
        l.Vista(contaInicio, contaFim) == conta.NumeroConta && l.Vista(digito, digito) == conta.DigitoConta &&
        (!codigoCedente || (atual.CodigoCedente == conta.NumeroConta && atual.DigitoCodigoCedente == conta.DigitoConta)))
        return;
    TgbCedente& c = modelo.Cedente();
    c.TipoInscricao = tipo;
    // The values are stored in the form the comparison above reads them; trimming or reformatting
    // them here could make every record look like a new beneficiary.
    c.NumeroCPFCGC = l.Campo(4, 17);
    TgbContaBancaria& ct = c.ContaBancaria();
    ct.CodigoAgencia = l.Campo(18, 21);
    ct.NumeroConta = l.Campo(contaInicio, contaFim);
    ct.DigitoConta = l.Campo(digito, digito);
    if (codigoCedente) {
        // Copied from the account, so this has to follow the assignments to ct.
        c.CodigoCedente = ct.NumeroConta;
        c.DigitoCodigoCedente = ct.DigitoConta;
    }
}

void ValoresRetorno400(const CnabLinha& l, TgbTitulo& t)
{
    // Each amount takes 13 positions, and the text names the field for the reader. The positions
    // between these ranges, such as 166 to 175, are left to the caller.
    t.ValorDocumento = l.Valor(153, 165, QStringLiteral("valor do documento"));
    t.ValorDespesaCobranca = l.Valor(176, 188, QStringLiteral("despesa de cobrança"));
    t.ValorIOF = l.Valor(215, 227, QStringLiteral("valor do IOF"));
    t.ValorAbatimento = l.Valor(228, 240, QStringLiteral("valor do abatimento"));
    t.ValorDesconto = l.Valor(241, 253, QStringLiteral("valor do desconto"));
    t.ValorMoraJuros = l.Valor(267, 279, QStringLiteral("valor de mora"));
    t.ValorOutrosCreditos = l.Valor(280, 292, QStringLiteral("outros créditos"));
}
