// Lunavex's two plant forms: lunavex (66 x 96 on RDprint4, after the print dialog) and lunavexnorte
// (66 x 166 on RDprint, with the setup dialog), every note of the run in one report.

#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <memory>
#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

// All positions of one form as plain data, so corpo prints both forms with one run of code and
// branches on norte only where the texts themselves differ. forma fills it by position: a field
// added or moved here needs the same change in that initialiser, and two neighbours of the same
// type swapped by mistake would still compile.
struct Forma {
    bool norte;
    int atributoCabecalho;  // header, totals and carrier
    int atributoItem;       // items and stub
    Pos marca, numero, operacao, codigoOperacao, nome, numeroFiscal, emissao;
    // These cells hold their own row, so corpo prints them without passing one. The cells in item
    // hold row 0 and get their row from the item loop.
    std::vector<Campo> cabecalho;  // address and city rows
    Pos inscricao, hora, selo;
    int primeiroItem;
    std::vector<Campo> item;
    int linhasCorpo[3];  // body row for up to 10, 11 or 12, more than 12 item lines
    Pos observacoes;
    int totais1, totais2;
    std::vector<Campo> transporte;
    Pos cgcTransportadora, volumes, especie;
    Pos pesoBruto, pesoLiquido;
    // Both ends are printed: rows 53 to 56 in the southern form and 52 to 55 in the northern, four
    // rows shared by all observation records of the note.
    int observacaoInicio, observacaoFim;
    int origem;
    Pos rg, numeroStub, nomeStub, valorStub;
};

// A width other than 0 also turns on Ajuste::Preenche, while a width of 0 leaves the text
// unadjusted. The attribute stays 0 here because imprimeCampos sets it when the cell is printed.
Campo c(int linha, int coluna, const char* nome, const char* mascara = nullptr, int largura = 0, int corte = 0)
{
    return Campo{linha, coluna, nome, mascara, largura, largura ? Ajuste::Preenche : Ajuste::Nenhum, corte, 0};
}

// Values follow the field order of Forma. Rows written with d move up by one in the north, so the
// first totals row is 41 or 40. The time stays on row 14 in both forms, and the item start and
// body rows are chosen outright, since they do not follow that shift.
Forma forma(bool norte)
{
    const int d = norte ? 1 : 0;  // the northern form stands one row higher in most blocks
    Forma f{
        norte,
        norte ? 0 : 16,
        norte ? 0 : 32,
        {3 - d, 60},
        {3 - d, 86},
        {8 - d, 2},
        {8 - d, 30},
        {11 - d, 2},
        {11 - d, 62},
        {11 - d, norte ? 86 : 85},
        {c(13 - d, 2, "ENDERECO_CLIENTE"), c(13 - d, norte ? 52 : 53, "BAIRRO_CLIENTE"), c(13 - d, 73, "CEP_CLIENTE"),
         c(13 - d, norte ? 86 : 85, "DATA_SAIDA"), c(15 - d, 2, "CIDADE_CLIENTE"), c(15 - d, norte ? 37 : 38, "FONE_CLIENTE"),
         c(15 - d, norte ? 56 : 57, "UF_CLIENTE")},
        {15 - d, 62},
        {14, 86},
        {16 - d, 10},
        norte ? 23 : 19,
        {c(0, 1, "CODIGO_PRODUTO", norte ? "#####" : "####", 5), c(0, 7, "DESCRICAO", nullptr, 0, 40),
         c(0, norte ? 50 : 51, "CODIGO_SITUACAO_TRIBUTARIA"),
         c(0, norte ? 54 : 55, "CODIGO_UNIDADE_MEDIDA", nullptr, 0, norte ? 3 : 2),
         c(0, norte ? 56 : 57, "QUANTIDADE", "00#.###", 7), c(0, norte ? 64 : 65, "PESO_LIQUIDO", "#####.00", 6),
         c(0, 72, "VALOR_UNITARIO", "###,##0.00", 8), c(0, 83, "TOTAL_ITEM", kValor, 10), c(0, 94, "ALIQUOTA_ICMS", "#0")},
        {norte ? 34 : 35, norte ? 35 : 36, norte ? 36 : 37},
        {39 - d, 40},
        41 - d,
        43 - d,
        {c(46 - d, 2, "RAZAO_SOCIAL_TRANSPORTADORA"), c(46 - d, norte ? 55 : 56, "TIPO_FRETE"), c(46 - d, 59, "PLACA_VEICULO"),
         c(48 - d, 2, "ENDERECO_TRANSPORTADORA"), c(48 - d, 48, "CIDADE_TRANSPORTADORA", nullptr, 0, norte ? 0 : 18),
         c(48 - d, norte ? 70 : 71, "UF_TRANSPORTADORA"), c(48 - d, 75, "INSCRICAO_ESTADUAL_TRANSP")},
        {46 - d, 75},
        {50 - d, 10},
        {50 - d, 20},
        {50 - d, 67},
        {50 - d, 84},
        53 - d,
        56 - d,
        57 - d,
        {62 - d, 54},
        {62 - d, 86},
        {64 - d, 20},
        {64 - d, 75},
    };
    return f;
}

// Built on the first call and kept until the program ends. The lambda in the entry point can
// therefore hold it by reference.
const Forma& formaSul()
{
    static const Forma f = forma(false);
    return f;
}

const Forma& formaNorte()
{
    static const Forma f = forma(true);
    return f;
}

// Prints the cells one at a time with the given attribute. The loop variable is a copy on purpose:
// the attribute is written into it, and the form's own table is constant and shared by every note.
// The default row of 0 suits cells that hold their own row; the item cells need the row passed in.
void imprimeCampos(TRDprint& rd, const TDataSet& ds, const std::vector<Campo>& campos, int atributo, int linha = 0)
{
    for (Campo campo : campos) {
        campo.atributo = atributo;
        ImprimeCampos(rd, ds, {&campo, 1}, linha);
    }
}

// Returns the query still closed, with its lines joined into one statement. Callers set the
// parameters, open it and read it before the pointer goes out of scope, which frees the query.
std::unique_ptr<TQuery> NovaQuery(const QStringList& linhas)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(linhas.join(QLatin1Char('\n')));
    return q;
}

// The two origin lines of the note's plant: company 1 with an order category below 210, company 2.
QStringList linhasOrigem(const TDataSet& nota)
{
    const double empresa = Valor(nota, "CODIGO_EMPRESA");
    // The category limit applies to company 1 alone; company 2 passes whatever its category. Every
    // other note gets an empty list, which corpo also uses to choose the row of the due dates.
    if (!((empresa == 1 && Valor(nota, "CATEGORIA_PEDIDO_NOTA") < 210) || empresa == 2))
        return {};
    auto q =
        NovaQuery({QStringLiteral("SELECT TEXTO FROM TAVRO_VEN.ORIGEM_NOTA WHERE CODIGO_EMPRESA = :empresa ORDER BY ORDEM")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->Open();
    QStringList linhas;
    // Stops after two texts, the lowest in ORDEM, because the caller prints them on consecutive
    // rows without a limit of its own.
    for (q->First(); !q->Eof() && linhas.size() < 2; q->Next())
        linhas << Texto(*q, "TEXTO");
    return linhas;
}

// Counts the order only when its charge type exists and has TIPO 'CO'. An unknown order, or one
// without a charge type, drops out in the join, so the count is 0 and the answer is false.
bool cobrancaBoleto(double pedido)
{
    auto q =
        NovaQuery({QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TAVRO_VEN.PEDIDO P"),
                   QStringLiteral("  JOIN TAVRO_FIN.ESPECIE_COBRANCA E ON E.CODIGO_ESPECIE_COBRANCA = P.CODIGO_ESPECIE_COBRANCA"),
                   QStringLiteral(" WHERE P.SEQUENCIAL_PEDIDO = :pedido AND E.TIPO = 'CO'")});
    q->ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    q->Open();
    return Valor(*q, "QUANTIDADE") > 0;
}

// lunavex prints a number of more than six digits as its last six, else "000000" in the field's pitch.
void imprimeNumero(TRDprint& rd, Pos p, double numero, bool norte, int atributo)
{
    const QString texto = FormatFloat(QStringLiteral("000000"), numero);
    // The mask pads but does not cut: 123 becomes 000123, while 1234567 stays at seven digits. The
    // southern form then prints 234567 and leaves the attribute out; the northern form prints all
    // seven digits, with attribute 0.
    if (!norte && texto.size() > 6)
        rd.Imp(p.linha, p.coluna, texto.right(6));
    else
        ImprimeEm(rd, p, texto, norte ? 0 : atributo);
}

// Prints one note from top to bottom. The item loop yields two values needed further down: the
// line count, which picks the row of the body text, and the last quantity, which picks the kind of
// volume. The screen's queries are shared between notes, so each is bound to this note's sequence
// before it is read.
void corpo(NotaContexto& ctx, const Forma& f)
{
    TF_Nota_Faturada& tela = ctx.tela;
    TRDprint& rd = ctx.rd;
    const TQuery& nota = ctx.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    const int ac = f.atributoCabecalho;
    const int ai = f.atributoItem;

    // The setting only chooses which query is handed to AbreItens. The rows are read from
    // tela.Q_Item_Nota in both cases.
    AbreItens(tela,
              GetConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_E")
                  ? tela.Q_Item_Nota_MetodoC
                  : tela.Q_Item_Nota,
              sequencial);
    // Comes ahead of the fiscal stamp test, which reads Q_Parametros, and of TextoFrete in the
    // totals block.
    AbreParametrosFrete(tela, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;

    // Header.
    ImprimeEm(rd, f.marca, QStringLiteral("XX"), ac);
    imprimeNumero(rd, f.numero, tela.NumeroNota, f.norte, 16);
    const QString descricao = Texto(nota, "DESCRICAO_NATUREZA_OPERACAO");
    // The northern cell takes 28 characters of the description alone. The southern one puts the
    // operation code and a hyphen before the first 25, so code 5101 gives a text of up to 30
    // characters.
    ImprimeEm(rd, f.operacao,
              LimpaTextoImpressao(f.norte ? descricao.left(28)
                                          : Texto(nota, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + descricao.left(25)),
              ac);
    ImprimeEm(rd, f.codigoOperacao, Texto(nota, "CODIGO_NATUREZA_OPERACAO"), ac);
    ImprimeEm(rd, f.nome, LimpaTextoImpressao(Texto(nota, "NOME_ENTIDADE_CLIENTE")), ac);
    ImprimeEm(rd, f.numeroFiscal, NumeroFiscalCliente(nota, false), ac);
    ImprimeEm(rd, f.emissao, Texto(nota, "DATA_EMISSAO"), ac);
    imprimeCampos(rd, nota, f.cabecalho, ac);
    ImprimeEm(rd, f.inscricao, InscricaoFormatada(nota), ac);
    // The hour comes from the server and not from the workstation. Five characters drop the
    // seconds when the hour has two digits: 14:35:20 prints as 14:35.
    ImprimeEm(rd, f.hora, FormatDateTime(QStringLiteral("tt"), GetDataServidor()).left(5), ac);
    if (!tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
        ImprimeEm(rd, f.selo, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Texto(nota, "SELO_FISCAL"), ac);

    // Items, then the body text at the row their count gives.
    int linha = f.primeiroItem;
    // Counts the same rows that move linha. In the northern form 13 items fill rows 23 to 35, and
    // the third body row, 36, is the next one down.
    int contagem = 0;
    double ultimaQuantidade = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha, ++contagem) {
        imprimeCampos(rd, itens, f.item, ai, linha);
        // Overwritten on each pass, so after the loop it holds the last item's quantity and not a
        // sum. With no items it stays 0 and the note's own ESPECIE_VOLUMES is printed.
        ultimaQuantidade = Valor(itens, "QUANTIDADE");
    }
    // Ten lines take the first range, as up to nine do.
    int linhaCorpo = contagem <= 10 ? f.linhasCorpo[0] : contagem <= 12 ? f.linhasCorpo[1] : f.linhasCorpo[2];
    for (const QString& l : QuebraTexto(JuntaLinhas(Texto(nota, "OBSERVACOES_CORPO")), 61))
        rd.Imp(linhaCorpo++, 11, LimpaTextoImpressao(l));
    if (!Texto(nota, "OBSERVACOES").isEmpty())
        ImprimeEm(rd, f.observacoes, LimpaTextoImpressao(Texto(nota, "OBSERVACOES")), ac);

    // Totals, carrier and volumes.
    const Campo totais[] = {
        {f.totais1, 8, "BASE_ICMS", kValor, 0, Ajuste::Nenhum, 0, ac},
        {f.totais1, 24, "IMPOSTO_ICMS", kValor, 0, Ajuste::Nenhum, 0, ac},
        {f.totais1, 82, "TOTAL_PRODUTOS", kValor, 0, Ajuste::Nenhum, 0, ac},
        {f.totais2, 50, "DESPESAS_ACESSORIAS", kValor, 0, Ajuste::Nenhum, 0, ac},
        {f.totais2, 70, "VALOR_TOTAL_IPI", kValor, 0, Ajuste::Nenhum, 0, ac},
        {f.totais2, 82, "VALOR_TOTAL", kValor, 0, Ajuste::Nenhum, 0, ac},
    };
    ImprimeCampos(rd, nota, totais);
    // The two middle cells of the first totals row and one cell of the second are constant text,
    // with no field of the note behind them.
    ImprimeEm(rd, {f.totais1, 50}, QStringLiteral("0,00"), ac);
    ImprimeEm(rd, {f.totais1, 70}, QStringLiteral("0,00"), ac);
    ImprimeEm(rd, {f.totais2, 8}, TextoFrete(tela, nota), ac);
    ImprimeEm(rd, {f.totais2, 24}, QStringLiteral("0,00"), ac);
    imprimeCampos(rd, nota, f.transporte, ac);
    QString cgc = Texto(nota, "CGC_TRANSPORTADORA");
    // Only the southern form punctuates the number, and only when it has exactly 14 characters.
    // Other lengths, an empty value included, are printed as stored.
    if (!f.norte && cgc.size() == 14)
        FormataCNPJ(cgc);
    ImprimeEm(rd, f.cgcTransportadora, cgc, ac);
    ImprimeEm(rd, f.volumes, Texto(nota, "QUANTIDADE_VOLUMES"), ac);
    ImprimeEm(rd, f.especie, ultimaQuantidade > 1 ? QStringLiteral("DIVERSOS") : Texto(nota, "ESPECIE_VOLUMES"), ac);
    ImprimeEm(rd, f.pesoBruto, Mascara("###.000", Valor(nota, "PESO_BRUTO")), ac);
    TQuery& peso = *tela.Q_PesoNota;
    // Closed before the new sequence is bound, so that opening it fetches this note's weight and
    // not the rows of the note printed before. No row gives 0.
    peso.Close();
    peso.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    peso.Open();
    ImprimeEm(rd, f.pesoLiquido, Mascara("###.000", peso.IsEmpty() ? 0 : Valor(peso, "PESO_LIQUIDO")), ac);
    peso.Close();

    // Observations up to the last observation row.
    AbreObservacoes(tela, sequencial);
    int l = f.observacaoInicio;
    // The row counter runs on across records, so the four rows are filled in reading order. Pieces
    // beyond the last row are skipped, while the loops still read to the end.
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
        for (const QString& pedaco : QuebraTexto(JuntaLinhas(Texto(*tela.Q_Observacao, "OBSERVACAO")), 61))
            if (l <= f.observacaoFim)
                rd.ImpF(l++, 2, LimpaTextoImpressao(pedaco), 64);

    // Due dates (north), origin lines, stub.
    const QStringList origem = linhasOrigem(nota);
    // The order's charge type is looked up for the northern form only, because the left side of
    // the test ends it for the other.
    if (f.norte && cobrancaBoleto(Valor(nota, "SEQUENCIAL_PEDIDO"))) {
        TQuery& fatura = *tela.Q_Fatura;
        fatura.Close();
        fatura.ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(sequencial);
        fatura.Open();
        QString vencimentos = QStringLiteral("Venc. ");
        for (fatura.First(); !fatura.Eof(); fatura.Next())
            vencimentos += Texto(fatura, "DATA_VENCIMENTO") + QStringLiteral("  ");
        fatura.Close();
        // The origin texts start at row 56 here and may take row 57 as well. When there are any,
        // the due dates go to row 55 instead of 57.
        rd.ImpF(origem.isEmpty() ? 57 : 55, 1, vencimentos, 64);
    }
    for (int i = 0; i < origem.size(); ++i)
        ImprimeEm(rd, {f.origem + i, 1}, LimpaTextoImpressao(origem[i]), f.norte ? 0 : 32);
    ImprimeEm(rd, f.rg, QStringLiteral("RG:"), ai);
    imprimeNumero(rd, f.numeroStub, tela.NumeroNota, f.norte, 32);
    ImprimeEm(rd, f.nomeStub, LimpaTextoImpressao(Texto(nota, "NOME_CLIENTE")), ai);
    ImprimeEm(rd, f.valorStub, QStringLiteral("R$ ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")), ai);
}

}  // namespace

// Sends the whole run to RDprint4 as one report of 96 columns, after the print dialog. SeisDigitos
// is handed over for the note number, in line with the six digits imprimeNumero prints on this
// form.
void impressao_nota_saida_lunavex(TF_Nota_Faturada** tela)
{
    const Forma& f = formaSul();
    CicloRelatorioUnico(tela,
                        {.rd = (*tela)->RDprint4,
                         .pagina = {.linhas = 66, .colunas = 96, .fonte = S12cpp},
                         .escolha = Escolha::PrintDialog1,
                         .registro = Registro::Nota,
                         .ajustaNumero = SeisDigitos,
                         .registroProprio = nullptr},
                        [&f](NotaContexto& c) { corpo(c, f); });
}

// Same body with the other table, on RDprint with 166 columns and the setup dialog. No number
// adjustment is handed over, and imprimeNumero likewise leaves a longer number whole for this
// form.
void impressao_nota_saida_lunavexnorte(TF_Nota_Faturada** tela)
{
    const Forma& f = formaNorte();
    CicloRelatorioUnico(tela,
                        {.rd = (*tela)->RDprint,
                         .pagina = {.linhas = 66, .colunas = 166, .fonte = S12cpp},
                         .escolha = Escolha::Setup,
                         .registro = Registro::Nota,
                         .ajustaNumero = nullptr,
                         .registroProprio = nullptr},
                        [&f](NotaContexto& c) { corpo(c, f); });
}
