// Tirsana's outbound note: bolsaro's form of 100 x 165 at eight lines per inch a line higher, 20
// body lines, numbered from the note sequence; the ICMS substitution totals, the load's driver in
// place of the carrier, neither tax summary nor classification grid.

#include "printing/outbound/layouts.h"
#include "printing/outbound/blocos.h"
#include "printing/outbound/bolsaro.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

const QString kTag = QStringLiteral("PRG#8163");

using bolsaro::kBolsaro;

// Bolsaro's form a line higher (its address on the row of the dates), the product rows' cells and
// the volumes' a few columns aside, the order's number at the left a line lower.
const Deslocamento kDeslocamento{
    {{14, 13}, {18, 17}, {20, 19}, {21, 19}, {23, 22}, {26, 25}, {34, 33}, {61, 60}, {64, 63}, {68, 67}, {73, 72}, {75, 76}},
    {{{0, 11}, 10},
     {{0, 99}, 98},
     {{0, 124}, 115},
     {{0, 145}, 143},
     {{0, 157}, 156},
     {{73, 28}, 45},
     {{73, 120}, 125},
     {{73, 141}, 145},
     {{75, 23}, 10}}};

// The product rows moved, a text row where bolsaro prints it.
const std::vector<Campo> kItemProduto = kDeslocamento.campos(kBolsaro.itens.produto);
const Campo kAliquota = kDeslocamento.campo(kBolsaro.itens.aliquota);
const ItensFixos kItens{kItemProduto,
                        kBolsaro.itens.quantidade,
                        kAliquota,
                        kBolsaro.itens.descricao,
                        kBolsaro.itens.total,
                        kBolsaro.itens.desconto,
                        kBolsaro.itens.colunaTexto};

// The values in bolsaro's ICMS substitution boxes.
const Campo kSubstituicao[] = {
    {60, 83, "BASE_ICMS_SUBSTITUICAO", kValor},
    {60, 111, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
};
// Below the order number, on the line the left-out price guideline would have headed.
const Pos kSuframa{77, 10};

// The load's driver: name and document ("J": the company pattern, else the person's), when the load
// has one.
void ImprimeMotorista(TRDprint& rd, const TDataSet& nota)
{
    auto q = NovaQuery({QStringLiteral(" SELECT /*") + kTag + QStringLiteral("*/ R.SEQUENCIAL_ROMANEIO, "),
                        QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE "),
                        QStringLiteral("   FROM TAVRO_VEN.ROMANEIO R, "), QStringLiteral("        TAVRO_RH.FUNCIONARIO F,"),
                        QStringLiteral("        TAVRO_VEN.ENTIDADE E"),
                        QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "),
                        QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "),
                        QStringLiteral("    AND F.ID_ENTIDADE  = E.ID_ENTIDADE ")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(Valor(nota, "SEQUENCIAL_ROMANEIO"));
    q->Open();
    if (q->IsEmpty())
        return;
    rd.Imp(67, 12, Texto(*q, "NOME_MOTORISTA"));
    rd.Imp(67, 133, FormataNumeroFiscal(Texto(*q, "CPF_CNPJ"), Texto(*q, "TIPO_ENTIDADE") == QLatin1String("J")));
}

void corpo(NotaContexto& c)
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");

    const Deslocamento& d = kDeslocamento;
    rd.ImpF(7, 106, FormatFloat(QStringLiteral("000000"), tela.NumeroNota), 8);
    ImprimeCampos(rd, nota, d.campos(kBolsaro.cabecalho));
    ImprimeEm(rd, d.p(kBolsaro.operacao), CodigoOperacao(nota));
    ImprimeEm(rd, d.p(kBolsaro.fiscal), NumeroFiscalCliente(nota));
    ImprimeEm(rd, d.p(kBolsaro.inscricao), InscricaoCliente(nota));

    c.AtualizaTitulos();
    c.ImprimeFaturas(d.l(kBolsaro.titulos), kBolsaro.colunasTitulos, 2);

    const bool suframa = SuframaValido(nota);
    ImprimeItensFixos(c, kItens, d.l(kBolsaro.primeiraLinha));

    // Totals, driver, volumes and order.
    AbreParametrosFrete(tela, sequencial);
    ImprimeCampos(rd, nota, d.campos(kBolsaro.valores));
    ImprimeCampos(rd, nota, kSubstituicao);
    ImprimeCampos(rd, nota, d.campos(kBolsaro.veiculo));
    ImprimeCampos(rd, nota, d.campos(kBolsaro.volumes));
    ImprimeEm(rd, d.p(kBolsaro.frete), TextoFrete(tela, nota));
    ImprimeFixos(rd, d.textos(kBolsaro.zeros));
    ImprimeMotorista(rd, nota);
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        ImprimeEm(rd, d.p(kBolsaro.quantidadeVolumes), Texto(nota, "QUANTIDADE_VOLUMES"));
    ImprimeEm(rd, d.p(kBolsaro.pedido), QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    if (suframa) {
        if (!nota.FieldByName(QStringLiteral("SUFRAMA"))->IsNull())
            ImprimeEm(rd, kSuframa, QStringLiteral("CADASTRO SUFRAMA Nº ") + Texto(nota, "SUFRAMA"));
    } else if (!Texto(nota, "UF_CLIENTE").isEmpty()) {
        PautaFiscal(c, bolsaro::PautaFiscalForma(d), kTag);
    }
}

}  // namespace

void impressao_nota_saida_tirsana(TF_Nota_Faturada** tela)
{
    PerfilNota p;
    p.pagina = {100, 165, Oito, S20cpp, true};
    p.escolha = Escolha::Setup;
    p.numeracao = Numeracao::Sequencia;
    p.limiteCorpo = 20;
    p.registro = Registro::NotaC;
    ImprimeNotas(tela, p, corpo);
}
