// Crestais Jorvina's continuous standalone note: 88 x 165, body lines 24 to 55 on a note's first
// page and 25 to 55 on a further one, the upper number at 12 characters per inch in bold, the amount
// in words from line 19 beside seven bills, no weight column, the producer line on every note with
// the company's own name, no tax lines and no classifications. Every company's notes print here.

#include "printing/standalone/continuo.h"
#include "printing/standalone/layouts.h"

#include "frame/u_tavro.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

const Campo kCabecalho[] = {
    {.linha = 9, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {12, 1, "NOME_CLIENTE", nullptr},
    {12, 142, "DATA_EMISSAO", nullptr},
    {14, 1, "ENDERECO_CLIENTE", nullptr},
    {14, 83, "BAIRRO_CLIENTE", nullptr},
    {14, 120, "CEP_CLIENTE", nullptr},
    {14, 142, "DATA_SAIDA", nullptr},
    {16, 1, "CIDADE_CLIENTE", nullptr},
    {16, 72, "FONE_CLIENTE", nullptr},
    {16, 101, "UF_CLIENTE", nullptr},
    {16, 142, "HORA_SAIDA", nullptr},
};
const Campo kItem[] = {
    {.linha = 0, .coluna = 1, .campo = "CODIGO_PRODUTO", .largura = 8, .ajuste = Ajuste::Preenche},
    {0, 85, "QUANTIDADE", "000#.###", 8, Ajuste::Direita},
    {.linha = 0, .coluna = 66, .campo = "CODIGO_CLASSIFICACAO", .corte = 5},
    {0, 73, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 79, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 104, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Direita},
    {0, 136, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
    {0, 150, "ICMS", "#0.0"},
    {0, 157, "IPI", "#0.0"},
};
const TextoFixo kAsteriscos[] = {
    {59, 17, "********"},  {59, 50, "********"},  {59, 82, "********"},  {59, 115, "********"}, {59, 150, "********"},
    {61, 17, "********"},  {61, 50, "********"},  {61, 82, "********"},  {61, 115, "********"}, {61, 150, "********"},
    {64, 3, "********"},   {64, 101, "*"},        {64, 107, "********"}, {64, 135, "********"}, {66, 3, "********"},
    {66, 76, "********"},  {66, 129, "**"},       {66, 135, "********"}, {68, 5, "********"},   {68, 27, "********"},
    {68, 125, "********"}, {68, 150, "********"},
};
const Campo kTotais[] = {
    {59, 17, "BASE_ICMS", kValor},
    {59, 50, "IMPOSTO_ICMS", kValor},
    {59, 82, "BASE_ICMS_SUBSTITUICAO", kValor},
    {59, 115, "VALOR_ICMS_SUBSTITUICAO", kValor},
    {59, 150, "TOTAL_PRODUTOS", kValor},
    {61, 82, "DESPESAS_ACESSORIAS", kValor},
    {61, 115, "VALOR_TOTAL_IPI", kValor},
    {61, 150, "VALOR_TOTAL", kValor},
    {64, 3, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {64, 101, "TIPO_FRETE", nullptr},
    {.linha = 64, .coluna = 107, .campo = "PLACA_VEICULO", .atributo = 32},
    {64, 135, "CGC_TRANSPORTADORA", nullptr},
    {66, 3, "ENDERECO_TRANSPORTADORA", nullptr},
    {66, 76, "CIDADE_TRANSPORTADORA", nullptr},
    {66, 129, "UF_TRANSPORTADORA", nullptr},
    {66, 135, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {68, 5, "QUANTIDADE_VOLUMES", nullptr},
    {68, 27, "ESPECIE_VOLUMES", nullptr},
    {68, 123, "PESO_BRUTO", "###.00", 10, Ajuste::Direita},
    {68, 150, "PESO_LIQUIDO", "###.00", 10, Ajuste::Direita},
};

// Every note names its own company, with or without a SIF.
QString Produtor(const TDataSet& nota)
{
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + Texto(nota, "RAZAO_SOCIAL_EMPRESA") + QStringLiteral(" SIF ") +
           Texto(nota, "SIF");
}

const FormaContinua kForma{
    kCabecalho, {3, 107},  {3, 147}, 33,       {83, 147},   {9, 62},
    {12, 112},  {16, 107}, 23,       32,       19,          {18, 24, 107, 130, 149},
    kItem,      10,        11,       11,       kAsteriscos, kTotais,
    {61, 17},   {61, 50},  {71, 3},  Produtor, {72, 3},     0,
    {},         {0, 0},    1,        {83, 35}, {83, 100},   {0, 0},
};

}  // namespace

void ImpressaoNotaAvulsaCrestaisJorvina(QObject* owner, TRDprint* rdprint)
{
    ExecutaContinua(owner, rdprint, kForma, {});
}
