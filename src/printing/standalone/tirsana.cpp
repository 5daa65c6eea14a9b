// Tirsana's standalone note: a one-page 100 x 165 form with at most 20 body lines, each note with its
// own number; the notes of company 3 go to pelvo's form.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/textos.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

// Prints one note on a fixed form, from tables of cells plus a few values worked out in code. The
// entry function only fills a Layout and leaves the run to ExecutaAvulsas, which gets two
// callbacks. Both build the body through Corpo, so what is checked and what is printed follow the
// same rules. Imprime writes at absolute rows, so the tables and the literal positions in the code
// together describe the form, and moving a box can mean a change in either.
const Campo kCabecalho[] = {
    {.linha = 13, .coluna = 12, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {17, 12, "NOME_CLIENTE", nullptr},
    {17, 149, "DATA_EMISSAO", nullptr},
    {19, 149, "DATA_SAIDA", nullptr},
    {20, 12, "ENDERECO_CLIENTE", nullptr},
    {20, 86, "BAIRRO_CLIENTE", nullptr},
    {20, 120, "CEP_CLIENTE", nullptr},
    {22, 12, "CIDADE_CLIENTE", nullptr},
    {22, 66, "FONE_CLIENTE", nullptr},
    {22, 97, "UF_CLIENTE", nullptr},
};

// Row 0 is a filler, since Corpo takes these cells through Celulas and the body decides the row.
// The description has no entry because Corpo adds it at column 20; its pieces of 45 end by column
// 64, short of the quantity at 79.
const Campo kItem[] = {
    {.linha = 0, .coluna = 11, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {0, 79, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 91, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 99, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 109, "PESO", "#####.00", 6, Ajuste::Preenche},
    {0, 124, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 145, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 157, "ICMS", "#0.0"},
};

// The ICMS base, the freight and the carrier's name have no entry because Imprime works each of
// them out before printing it.
const Campo kTotais[] = {
    {60, 52, "IMPOSTO_ICMS", kValor},
    {60, 141, "TOTAL_PRODUTOS", kValor},
    {63, 83, "DESPESAS_ACESSORIAS", kValor},
    {63, 111, "VALOR_TOTAL_IPI", kValor},
    {63, 141, "VALOR_TOTAL", kValor},
    {67, 99, "TIPO_FRETE", nullptr},
    {.linha = 67, .coluna = 104, .campo = "PLACA_VEICULO", .atributo = 32},
    {67, 133, "CGC_TRANSPORTADORA", nullptr},
    {70, 12, "ENDERECO_TRANSPORTADORA", nullptr},
    {70, 87, "CIDADE_TRANSPORTADORA", nullptr},
    {70, 127, "UF_TRANSPORTADORA", nullptr},
    {70, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {72, 15, "QUANTIDADE_VOLUMES", nullptr},
    {72, 45, "ESPECIE_VOLUMES", nullptr},
    {72, 120, "PESO_BRUTO", "###.000"},
    {72, 141, "PESO_LIQUIDO", "###.000"},
};
const TextoFixo kZeros[] = {{60, 83, "0,00"}, {60, 111, "0,00"}, {63, 52, "0,00"}};

// 20 body lines from row 34; the form has no CIF line.
constexpr Limite kLimite{20, 33, 0};

CorpoLimitado Corpo(const NotaAvulsa& n)
{
    CorpoLimitado corpo(kLimite, n.nota);
    for (auto itens = Itens(n, FormaItens::LimiteNS); !itens->Eof(); itens->Next()) {
        LinhaCorpo linha = Celulas(*itens, kItem);
        const QStringList pedacos = Pedacos(DescricaoItem(*itens), 45, 4);
        // first() must not be called on an empty list; without a description the row keeps its
        // value cells alone, and mid(1) below adds nothing.
        if (!pedacos.isEmpty())
            linha.push_back({20, pedacos.first()});
        corpo.linha(std::move(linha));
        corpo.texto(20, pedacos.mid(1));
    }
    corpo.branca();
    corpo.texto(20, PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 133, 2));
    for (const QString& texto : ObservacoesGrupo(n))
        corpo.texto(20, PedacosJuntos(texto, 133, 3));
    return corpo;
}

void ImprimeTitulos(NotaAvulsa& n)
{
    const std::vector<Titulo> titulos = Titulos(n);
    const int colunas[] = {59, 85, 113, 139};
    // The form has four boxes, so a fifth title is not printed and the index stays inside colunas.
    // Text right-aligned to 20 fills columns 59 to 78 in the first box, clear of the next one at
    // 85.
    for (int i = 0; i < int(titulos.size()) && i < 4; ++i) {
        n.rd.Imp(27, colunas[i], AlinhaDireita(titulos[i].numero, 20));
        n.rd.Imp(29, colunas[i], AlinhaDireita(titulos[i].vencimento, 20));
        n.rd.Imp(30, colunas[i], AlinhaDireita(Mascara(kValor, titulos[i].valor), 20));
    }
}

void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    rd.ImpF(7, 106, FormatFloat(QStringLiteral("000000"), n.numero), 32);
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(13, 58, CodigoOperacao(n.nota));
    rd.Imp(17, 110, NumeroFiscalCliente(n.nota));
    rd.Imp(22, 104, InscricaoCliente(n.nota));
    ImprimeTitulos(n);
    Corpo(n).imprime(rd);
    // The ICMS base is 0 where the ICMS is; a note without carrier leaves its name blank.
    rd.Imp(60, 23, Mascara(kValor, Valor(n.nota, "IMPOSTO_ICMS") == 0 ? 0 : Valor(n.nota, "BASE_ICMS")));
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    rd.Imp(63, 23, FreteItemLimite(n.nota));
    // The carrier's key decides, not its name, so a name stored without the key is not printed.
    rd.Imp(67, 12,
           Texto(n.nota, "SEQUENCIAL_TRANSPORTADORA").isEmpty() ? QStringLiteral(" ")
                                                                : Texto(n.nota, "RAZAO_SOCIAL_TRANSPORTADORA"));
    // With six pieces at most, the rows run from 79 to 84.
    int linha = 79;
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_ADICIONAIS"), 70, 6))
        rd.Imp(linha++, 12, p);
}

const Repasse kRepasses[] = {{3, impressao_nota_avulsa_pelvo}};

}  // namespace

void impressao_nota_avulsa_tirsana(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.repasses = kRepasses;
    layout.opcoes.pagina = {100, 165, std::nullopt, S20cpp, true};
    layout.opcoes.escolha = Escolha::Setup;
    layout.opcoes.numero = Numeracao::Proprio;
    // Builds a body of its own, so neither callback depends on the other having run.
    layout.confere = [](NotaAvulsa& n) { Corpo(n).confere(); };
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
