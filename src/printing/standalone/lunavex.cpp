// Lunavex's standalone note: a 66 x 96 form at 12 characters per inch, the print dialog first, a
// body carried over as many pages as it needs (14 lines on a note's first page, 13 on the others),
// numbered from the company's sequence when the forms are not numbered elsewhere.

#include "printing/standalone/layouts.h"
#include "printing/standalone/run.h"

#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

constexpr const char* kValor = "###,###,##0.00";
constexpr int k10 = 16;  // pitch 10
constexpr int k12 = 32;  // pitch 12

const Campo kCabecalho[] = {
    {8, 30, "CODIGO_NATUREZA_OPERACAO", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {11, 2, "NOME_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {11, 85, "DATA_EMISSAO", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {13, 2, "ENDERECO_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {13, 53, "BAIRRO_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {13, 73, "CEP_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {13, 85, "DATA_SAIDA", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {15, 2, "CIDADE_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {15, 38, "FONE_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {15, 57, "UF_CLIENTE", nullptr, 0, Ajuste::Nenhum, 0, k10},
};

const Campo kItem[] = {
    {0, 51, "CODIGO_SITUACAO_TRIBUTARIA", nullptr, 0, Ajuste::Nenhum, 0, k12},
    {0, 55, "CODIGO_UNIDADE_MEDIDA", nullptr, 0, Ajuste::Nenhum, 3, k12},
    {0, 57, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche, 0, k12},
    {0, 65, "PESO", "#####.00", 6, Ajuste::Preenche, 0, k12},
    {0, 72, "VALOR_UNITARIO", "###,##0.00", 8, Ajuste::Preenche, 0, k12},
    {0, 83, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche, 0, k12},
    {0, 94, "ICMS", "#0", 0, Ajuste::Nenhum, 0, k12},
};
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche, 0, k12};

// The fields of a page the note goes on from.
const TextoFixo kAsteriscos[] = {
    {41, 8, "******"}, {41, 24, "******"}, {41, 50, "******"}, {41, 70, "******"}, {41, 82, "******"},
    {43, 8, "******"}, {43, 24, "******"}, {43, 50, "******"}, {43, 70, "******"}, {43, 82, "******"},
    {46, 2, "****************"}, {46, 56, "**"}, {46, 59, "********"}, {46, 75, "********"},
    {48, 2, "****************"}, {48, 48, "****************"}, {48, 71, "***"}, {48, 75, "*********"},
    {50, 10, "***"}, {50, 20, "*****"}, {50, 67, "*******"}, {50, 84, "*******"},
};

const Campo kTotais[] = {
    {41, 8, "BASE_ICMS", kValor, 0, Ajuste::Nenhum, 0, k10},
    {41, 24, "IMPOSTO_ICMS", kValor, 0, Ajuste::Nenhum, 0, k10},
    {41, 82, "TOTAL_PRODUTOS", kValor, 0, Ajuste::Nenhum, 0, k10},
    {43, 8, "FRETE", kValor, 0, Ajuste::Nenhum, 0, k10},
    {43, 50, "DESPESAS_ACESSORIAS", kValor, 0, Ajuste::Nenhum, 0, k10},
    {43, 70, "VALOR_TOTAL_IPI", kValor, 0, Ajuste::Nenhum, 0, k10},
    {43, 82, "VALOR_TOTAL", kValor, 0, Ajuste::Nenhum, 0, k10},
    {46, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {46, 56, "TIPO_FRETE", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {46, 59, "PLACA_VEICULO", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {46, 75, "CGC_TRANSPORTADORA", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {48, 2, "ENDERECO_TRANSPORTADORA", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {48, 48, "CIDADE_TRANSPORTADORA", nullptr, 0, Ajuste::Nenhum, 18, k10},
    {48, 71, "UF_TRANSPORTADORA", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {48, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {50, 10, "QUANTIDADE_VOLUMES", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {50, 20, "ESPECIE_VOLUMES", nullptr, 0, Ajuste::Nenhum, 0, k10},
    {50, 67, "PESO_BRUTO", "###.000", 0, Ajuste::Nenhum, 0, k10},
    {50, 84, "PESO_LIQUIDO", "###.000", 0, Ajuste::Nenhum, 0, k10},
};
const TextoFixo kZeros[] = {{41, 50, "0,00", k10}, {41, 70, "0,00", k10}, {43, 24, "0,00", k10}};

constexpr Transporte kTransporte{14, 19, 18};

// The number as the form's box takes it: the last six digits of a longer number (default font),
// else six digits at pitch 10.
void ImprimeNumero(TRDprint& rd, Pos p, double numero)
{
    const QString digitos = QString::number(qint64(numero));
    if (digitos.size() > 6)
        rd.Imp(p.linha, p.coluna, digitos.right(6));
    else
        rd.ImpF(p.linha, p.coluna, FormatFloat(QStringLiteral("000000"), numero), k10);
}

void Cabecalho(NotaAvulsa& n, const QString& inscricao)
{
    TRDprint& rd = n.rd;
    rd.ImpF(3, 60, QStringLiteral("XX"), k10);
    ImprimeNumero(rd, {3, 86}, n.numero);
    rd.ImpF(8, 2, (Texto(n.nota, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO")).left(25), k10);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.ImpF(11, 62, NumeroFiscalCliente(n.nota, false), k10);
    rd.ImpF(15, 62, inscricao, k10);
    rd.Imp(14, 86, FormatDateTime(QStringLiteral("tt"), GetDataServidor()).left(5));
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const QString inscricao = InscricaoFormatada(n.nota);
    Cabecalho(n, inscricao);

    auto itens = Itens(n, FormaItens::Transporte);
    CorpoTransportado corpo(
        rd, kTransporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(rd, kAsteriscos);
            ImprimeNumero(rd, {61, 86}, n.numero);
        },
        [&] { Cabecalho(n, inscricao); });
    ImprimeItensTransportados(rd, *itens, corpo, {kItem, 7, 40, 5, k12, &kCodigo});

    int linha = 34;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 90, 4))
        rd.Imp(linha++, 7, p);
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    linha = 53;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 42, 4))
        rd.ImpF(linha++, 1, p, k12);
    ImprimeNumero(rd, {61, 86}, n.numero);
}

}  // namespace

void impressao_nota_avulsa_lunavex(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 96, std::nullopt, S12cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false, QString(), false};
    layout.opcoes.numero = Numeracao::Sequencia;
    layout.opcoes.ajustaNumero = SeisDigitos;
    layout.opcoes.gravaNumeroNaNota = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
