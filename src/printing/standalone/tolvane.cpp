// Tolvane's standalone note, on the form of its outbound notes: 66 x 166 at six lines and 20
// characters per inch, the print dialog first, the note's own number, 10 body lines on a first page
// and 9 on a following one (carried over), the ICMS texts, the ICMS summary and the NCM grid.

#include "printing/standalone/layouts.h"
#include "printing/standalone/run.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

constexpr const char* kValor = "###,###,##0.00";
constexpr int kCpp12 = 32;

const Campo kCabecalho[] = {
    {14, 2, "DESCRICAO_NATUREZA_OPERACAO", nullptr, 0, Ajuste::Nenhum, 40},
    {17, 2, "NOME_CLIENTE", nullptr},
    {17, 148, "DATA_EMISSAO", nullptr},
    {19, 4, "ENDERECO_CLIENTE", nullptr},
    {19, 79, "BAIRRO_CLIENTE", nullptr},
    {19, 124, "CEP_CLIENTE", nullptr},
    {19, 148, "DATA_SAIDA", nullptr},
    {21, 4, "CIDADE_CLIENTE", nullptr},
    {21, 66, "FONE_CLIENTE", nullptr},
    {21, 95, "UF_CLIENTE", nullptr},
};

const Campo kItem[] = {
    {0, 72, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 83, "CODIGO_CLASSIFICACAO", nullptr, 0, Ajuste::Nenhum, 4},
    {0, 88, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {0, 94, "CODIGO_UNIDADE_MEDIDA", nullptr, 0, Ajuste::Nenhum, 3},
    {0, 99, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 119, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 156, "ICMS", "#0.0"},
};
const Campo kCodigo = {0, 2, "CODIGO_PRODUTO", nullptr, 7, Ajuste::Preenche};
const ItensTransportados kItens{kItem, 12, 40, 5, 0, &kCodigo};
constexpr Transporte kTransporte{10, 24, 24};

// The fields of a page the note goes on from.
const TextoFixo kAsteriscos[] = {
    {42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"}, {42, 138, "******"},
    {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"}, {44, 110, "******"}, {44, 138, "******"},
    {47, 2, "****************"}, {47, 98, "**"}, {47, 102, "********"}, {47, 128, "********"},
    {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
    {51, 12, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"},
};

const Campo kTotais[] = {
    {42, 12, "BASE_ICMS", kValor},
    {42, 44, "IMPOSTO_ICMS", kValor},
    {42, 138, "TOTAL_PRODUTOS", kValor},
    {44, 12, "FRETE", kValor},
    {44, 80, "DESPESAS_ACESSORIAS", kValor},
    {44, 110, "VALOR_TOTAL_IPI", kValor},
    {44, 138, "VALOR_TOTAL", kValor},
    {47, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {47, 98, "TIPO_FRETE", nullptr},
    {47, 102, "PLACA_VEICULO", nullptr, 0, Ajuste::Nenhum, 0, kCpp12},
    {47, 128, "CGC_TRANSPORTADORA", nullptr, 0, Ajuste::Nenhum, 0, 0, true},
    {49, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {49, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {49, 120, "UF_TRANSPORTADORA", nullptr},
    {49, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {51, 12, "QUANTIDADE_VOLUMES", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 116, "PESO_BRUTO", "###.000"},
    {51, 142, "PESO_LIQUIDO", "###.000"},
};
const TextoFixo kZeros[] = {{42, 80, "0,00"}, {42, 110, "0,00"}, {44, 44, "0,00"}};

const Cauda kCauda{{38, 2}, {53, 2}, 59, 2, 60, {2, 18, 34, 50}, 64, 30, 95, {63, 144}};

QString Numero(const NotaAvulsa& n)
{
    return FormatFloat(QStringLiteral("000000"), n.numero);
}

void Cabecalho(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.ImpF(4, 144, Numero(n), kCpp12);
    rd.ImpF(8, 102, QStringLiteral("XX"), kCpp12);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(14, 49, CodigoOperacao(n.nota));
    rd.Imp(17, 104, NumeroFiscalCliente(n.nota));
    rd.Imp(21, 106, InscricaoCliente(n.nota));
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

    ImprimeObservacoesIcms(rd, ObservacoesGrupo(n), 35, 6);
    ImprimeCampos(rd, nota, kTotais);
    ImprimeFixos(rd, kZeros);
    ImprimeCauda(rd, n, kCauda);
}

}  // namespace

void impressao_nota_avulsa_tolvane(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 166, Seis, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1;
    layout.opcoes.consulta = {QString(), false, false, false};
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
