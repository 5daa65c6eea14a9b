// Crestais's service note: the standalone-note screen's selected notes on 64 x 165 pages at 8 lines
// per inch, one report for the run, the electronic-invoice record of each note marked 'A' once the
// report was printed (the recording rule of printing/common/registro.h; the notes keep their own
// numbers, and a note without one fails the run before anything is printed).

#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"

#include "host/screens/nota_avulsa.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;

// Prints the selected service notes as one report and marks their fiscal records afterwards. The
// entry routine sets up the report component, leaves early when the setup is refused or nothing is
// selected, then hands ImprimeRegistrando callbacks that build the pages, mark the records and
// list the documents; they share the list impressas. The build makes one NotaServico per row of
// Q_NotaSaida, which must be open on the note to print. Inside it linha is the current row, moved
// by the item loop and the body text and tested by cabecalhoPagina for a page break.
class NotaServico {
public:
    NotaServico(TF_Nota_Avulsa& tela, TRDprint& rd) : tela(tela), rd(rd) {}
    void imprime();

private:
    void cabecalho();
    void cabecalhoPagina();  // the page-head step
    void textoCorpo(const QString& parte);

    TF_Nota_Avulsa& tela;
    TRDprint& rd;
    // Starts beyond the break limit of 45, so the first call of cabecalhoPagina prints a head;
    // cabecalho then sets the real first item row, 22.
    int linha = 55;
    bool primeiraCabeca = true;
};

void NotaServico::cabecalho()
{
    const TQuery& nota = *tela.Q_NotaSaida;
    rd.Imp(13, 2, AlinhaEsquerda(LimpaTextoImpressao(Texto(nota, "DESCRICAO_NATUREZA_OPERACAO")), 30));
    rd.Imp(13, 42, Texto(nota, "CODIGO_NATUREZA_OPERACAO"));
    rd.Imp(13, 60, FormatDateTime(QStringLiteral("dd/mm/yyyy"), nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime()));
    rd.ImpF(13, 140, Texto(nota, "NOTA_SAIDA"), 64);
    rd.Imp(16, 13, LimpaTextoImpressao(Texto(nota, "NOME_CLIENTE")));
    rd.Imp(17, 13, LimpaTextoImpressao(Texto(nota, "ENDERECO_CLIENTE")));
    rd.Imp(17, 100, LimpaTextoImpressao(Texto(nota, "CIDADE_CLIENTE")));
    rd.Imp(17, 150, Texto(nota, "UF_CLIENTE"));
    const QString cnpj = Texto(nota, "CNPJ_CLIENTE");
    rd.Imp(18, 13, FormataNumeroFiscal(cnpj, Texto(nota, "TIPO_PESSOA") == QLatin1String("J")));
    rd.Imp(18, 75, Texto(nota, "INSCRICAO_ESTADUAL_CLIENTE"));
    linha = 22;
}

void NotaServico::cabecalhoPagina()
{
    // Item rows run from 22 to 45, 24 to a page; at 46 a new head is due. The first head of a note
    // stays on the page already open, because the loop over the notes has made the break between
    // them.
    if (linha <= 45)
        return;
    if (!primeiraCabeca)
        rd.NovaPagina();
    primeiraCabeca = false;
    cabecalho();
}

void NotaServico::textoCorpo(const QString& parte)
{
    const QStringList pedacos = LinhasTextoCorpo(parte);
    for (int i = 0; i < pedacos.size(); ++i) {
        rd.Imp(linha, 2, pedacos[i]);
        // Steps only between lines, so linha ends on the last line printed and the caller moves on
        // before the next part.
        if (i + 1 < pedacos.size())
            ++linha;
    }
}

void NotaServico::imprime()
{
    const TQuery& nota = *tela.Q_NotaSaida;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    cabecalhoPagina();

    TQuery& itens = *tela.Q_Itens;
    itens.Close();
    itens.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    itens.Open();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        rd.Imp(linha, 1, AlinhaDireita(Texto(itens, "CODIGO_PRODUTO"), 7));
        if (Valor(itens, "QUANTIDADE") != 0)
            rd.Imp(linha, 20, AlinhaDireita(Mascara("00#.###", Valor(itens, "QUANTIDADE")), 7));
        const QString descricao = JuntaLinhas(LimpaTextoImpressao(Texto(itens, "DESCRICAO")));
        rd.Imp(linha, 31, descricao.left(84));
        rd.Imp(linha, 124, AlinhaDireita(Mascara(kValor, Valor(itens, "VALOR_UNITARIO")), 10));
        rd.Imp(linha, 150, AlinhaDireita(Mascara(kValor, Valor(itens, "VALOR_TOTAL")), 10));
        // A description takes at most four rows of 84 characters: one of 200 gives 84, 84 and 32,
        // and text past 336 is dropped. The page test runs for each row, so a description can
        // continue under a new head.
        for (int inicio = 84; inicio < descricao.size() && inicio < 336; inicio += 84) {
            ++linha;
            cabecalhoPagina();
            rd.Imp(linha, 31, descricao.mid(inicio, 84));
        }
        ++linha;
        cabecalhoPagina();
    }
    itens.Close();

    // The item loop leaves linha at 45 or less, so the body text starts at row 47 however many
    // items there are.
    if (linha < 47)
        linha = 47;
    const QString corpo = Texto(nota, "OBSERVACOES_CORPO");
    bool primeiraParte = true;
    for (const QString& parte : Pedacos(corpo, 140, 3)) {
        if (!primeiraParte)
            ++linha;
        textoCorpo(parte);
        primeiraParte = false;
    }

    if (linha < 54)
        linha = 54;
    TQuery& tributacao = *tela.Q_Tributacao;
    tributacao.Close();
    tributacao.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    tributacao.Open();
    // Without a tax record the three tax cells stay blank; the note's total is printed either way.
    if (!tributacao.IsEmpty()) {
        rd.Imp(linha, 30, AlinhaDireita(Mascara(kValor, Valor(tributacao, "BASE_CALCULO")), 7));
        rd.Imp(linha, 48, AlinhaDireita(Mascara("00#.###", Valor(tributacao, "ALIQUOTA")), 7));
        rd.Imp(linha, 79, AlinhaDireita(Mascara(kValor, Valor(tributacao, "IMPOSTO_DEBITADO")), 10));
    }
    tributacao.Close();
    rd.Imp(linha, 150, AlinhaDireita(Mascara(kValor, Valor(nota, "VALOR_TOTAL")), 10));
}

void marcaNotaFiscal(double sequencial)
{
    // The subquery finds the record through the note; if its id_nota_fiscal is null, the
    // comparison matches no row and nothing is updated.
    auto marca = NovaQuery({QStringLiteral(
        "update tavro_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = "
        "(select id_nota_fiscal from tavro_mat.nota_saida where sequencial_nota_saida = :sequencial_nota_saida)")});
    marca->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    marca->ExecSQL();
}

}  // namespace

void impressao_nota_saida_avulsa_servico_Crestais(TF_Nota_Avulsa* tela, TRDprint* rd)
{
    rd->TamanhoQteLinhas = 64;
    rd->TamanhoQteColunas = 165;
    rd->TamanhoQteLPP = Oito;
    rd->FonteTamanhoPadrao = S20cpp;
    rd->UsaGerenciadorImpr = true;
    rd->Abrir();
    if (!rd->SetupDaSelecao())
        Abort();
    TQuery& notas = *tela->Q_NotaSaida;
    notas.Close();
    notas.Open();
    const bool nenhuma = notas.Eof();
    notas.Close();
    if (nenhuma) {
        rd->Descartar();  // no note: no blank form goes to the printer
        return;
    }
    QList<double> impressas;
    tavro::printing::EtapasRegistro etapas;
    etapas.monta = [&](bool) {
        // Each build starts from an empty list and a reopened query, so building again does not
        // list a note twice.
        impressas.clear();
        notas.Close();
        notas.Open();
        // Next sits in the body because the page break depends on whether another note follows:
        // three notes get two breaks between them and no blank page at the end.
        for (notas.First(); !notas.Eof();) {
            // The note prints its own number: one without it is not printed.
            if (Valor(notas, "NOTA_SAIDA") <= 0)
                SemNumero(Valor(notas, "SEQUENCIAL_NOTA_SAIDA"));
            NotaServico(*tela, *rd).imprime();
            impressas << Valor(notas, "SEQUENCIAL_NOTA_SAIDA");
            notas.Next();
            if (!notas.Eof())
                rd->NovaPagina();
        }
        notas.Close();
    };
    etapas.marca = [&] {
        for (double sequencial : impressas)
            marcaNotaFiscal(sequencial);
    };
    etapas.documentos = [&] { return impressas; };
    tavro::printing::ImprimeRegistrando(*rd, etapas);
}
