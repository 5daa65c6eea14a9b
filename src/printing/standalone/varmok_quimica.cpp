// Varmok's chemicals standalone note (company 6, reached through varmok's form), on the form of its
// outbound notes: 66 x 166 at six lines and 20 characters per inch, the print dialog first, the
// note's own number, 13 body lines on a first page and 12 on a following one (carried over), the
// ICMS observations, the due dates on one line and the NCM grid.

#include "printing/standalone/layouts.h"
#include "printing/standalone/run.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

constexpr const char* kValor = "###,###,##0.00";
constexpr int kCpp12 = 32;

const Campo kCabecalho[] = {
    {.linha = 9, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {12, 5, "NOME_CLIENTE", nullptr},
    {12, 148, "DATA_EMISSAO", nullptr},
    {14, 5, "ENDERECO_CLIENTE", nullptr},
    {14, 90, "BAIRRO_CLIENTE", nullptr},
    {14, 124, "CEP_CLIENTE", nullptr},
    {14, 148, "DATA_SAIDA", nullptr},
    {16, 5, "CIDADE_CLIENTE", nullptr},
    {16, 66, "FONE_CLIENTE", nullptr},
    {16, 96, "UF_CLIENTE", nullptr},
};

const Campo kItem[] = {
    {.linha = 0, .coluna = 63, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 75, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 82, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 97, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 112, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 135, "ICMS", "#0"},
    {0, 142, "IPI", "#0"},
    {0, 150, "IPI_VALOR", kValor},
};
const Campo kCodigo = {.linha = 0, .coluna = 6, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche};
const ItensTransportados kItens{kItem, 22, 40, 5, 0, &kCodigo};
constexpr Transporte kTransporte{13, 20, 19};

// The fields of a page the note goes on from.
const TextoFixo kAsteriscos[] = {
    {39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"}, {39, 138, "******"},
    {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"}, {41, 110, "******"}, {41, 138, "******"},
    {44, 4, "****************"}, {44, 100, "**"}, {44, 104, "********"}, {44, 128, "********"},
    {46, 4, "****************"}, {46, 84, "****************"}, {46, 122, "***"}, {46, 128, "*********"},
    {48, 12, "***"}, {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"},
};

const Campo kTotais[] = {
    {39, 12, "BASE_ICMS", kValor},
    {39, 44, "IMPOSTO_ICMS", kValor},
    {39, 138, "TOTAL_PRODUTOS", kValor},
    {41, 12, "FRETE", kValor},
    {41, 80, "DESPESAS_ACESSORIAS", kValor},
    {41, 110, "VALOR_TOTAL_IPI", kValor},
    {41, 138, "VALOR_TOTAL", kValor},
    {44, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {44, 100, "TIPO_FRETE", nullptr},
    {.linha = 44, .coluna = 104, .campo = "PLACA_VEICULO", .atributo = kCpp12},
    {.linha = 44, .coluna = 128, .campo = "CGC_TRANSPORTADORA", .comoGravado = true},
    {46, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {46, 84, "CIDADE_TRANSPORTADORA", nullptr},
    {46, 122, "UF_TRANSPORTADORA", nullptr},
    {46, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {48, 12, "QUANTIDADE_VOLUMES", nullptr},
    {48, 22, "ESPECIE_VOLUMES", nullptr},
    {48, 118, "PESO_BRUTO", "###.000"},
    {48, 144, "PESO_LIQUIDO", "###.000"},
};
const TextoFixo kZeros[] = {{39, 80, "0,00"}, {39, 110, "0,00"}, {41, 44, "0,00"}};

const Cauda kCauda{{35, 4}, {51, 3}, 54, 3, 57, {3, 18, 34, 50}, 62, 31, 96, {62, 142}};

QString Numero(const NotaAvulsa& n)
{
    return FormatFloat(QStringLiteral("000000"), n.numero);
}

void Cabecalho(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.ImpF(4, 108, QStringLiteral("XX"), kCpp12);
    rd.ImpF(4, 144, Numero(n), kCpp12);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(9, 50, CodigoOperacao(n.nota));
    rd.Imp(12, 105, NumeroFiscalCliente(n.nota));
    rd.Imp(16, 106, InscricaoCliente(n.nota));
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;
    auto itens = Itens(n, FormaItens::LimiteNS);
    Cabecalho(n);
    CorpoTransportado corpo(
        rd, kTransporte, itens->RecordCount(),
        [&] {
            ImprimeFixos(rd, kAsteriscos);
            ImprimeNumeroCauda(rd, n, kCauda);
        },
        [&] { Cabecalho(n); });
    ImprimeItensTransportados(rd, *itens, corpo, kItens);

    ImprimeObservacoesIcms(rd, ObservacoesGrupo(n, true), corpo.linha() < 23 ? corpo.linha() + 1 : 35, 6);
    ImprimeCampos(rd, nota, kTotais);
    ImprimeFixos(rd, kZeros);
    rd.Imp(56, 5, LinhaVencimentos(Valor(n.nota, "CODIGO_EMPRESA"), Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA")).left(60));
    ImprimeCauda(rd, n, kCauda);
}

}  // namespace

void impressao_nota_avulsa_varmok_quimica(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 166, Seis, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false};
    layout.opcoes.consulta.regimeRicms = true;
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
