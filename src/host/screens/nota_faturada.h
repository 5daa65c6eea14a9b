#pragma once
// The host's invoiced-notes screen as the outbound-note layouts see it: its queries (SQL written
// against the suite schema, all on "Data_Base"), its report components, its printer dialog, its
// amount-in-words component, its update blocks and its private values. The screen owns every
// component; the layouts change only the SQL text and parameters of the queries and execute them.

#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "platform/words/extenso.h"

#include <QFile>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace tavro::host {

// The screen's standard print dialog: Execute shows it and answers whether it was confirmed.
class TPrintDialog : public QObject {
public:
    explicit TPrintDialog(QObject* owner = nullptr) : QObject(owner) {}
    bool Execute();
    QString PrinterName;  // the printer chosen by the last confirmed Execute
    int Copies = 1;
};

}  // namespace tavro::host

class TF_Nota_Faturada : public QObject {
public:
    explicit TF_Nota_Faturada(QObject* owner = nullptr);
    ~TF_Nota_Faturada() override;

    // ----- queries
    TQuery* Q_Nota_Fiscal;     // the list: the load's notes (SEQUENCIAL_ROMANEIO), the selected ones, the one stood on (CURSOR)
    TQuery* Q_Imprime_Nota;    // print query, SQL set by the layouts from SQLImprimeNota
    TQuery* Q_Item_Nota;       // product lines (SEQUENCIAL_NOTA_SAIDA)
    TQuery* Q_Item_Nota_Frig;  // donors of Q_Item_Nota's SQL (Frig: text lines too)
    TQuery* Q_Item_Nota_MetodoC;
    TQuery* Q_Item_Nota_Geral;    // Frig's rows, the SUFRAMA code and the ICMS groups' texts
    TQuery* Q_Item_Nota_Serquim;  // serquim's rows, with their count and total
    TQuery* Q_Item_Nota_Lisardo;  // items (seq_nota)
    TQuery* Q_Fatura;             // titles (Sequencial_Nota_Saida)
    TQuery* Q_Observacao;         // observations; SQL set from one of the next two
    TQuery* Q_Observacao_MetodoC;
    TQuery* Q_ObservacaoMarchant;
    TQuery* Q_VerificaMarchant;  // opened with the list (SEQUENCIAL_ROMANEIO)
    TQuery* Q_VerificaDistribuicao;
    TQuery* Q_Parametros;       // sales parameters (CODIGO_EMPRESA)
    TQuery* Q_Frete;            // freight price (sequencial_nota_saida, TIPO_FRETE)
    TQuery* Q_PesoNota;         // weights (sequencial_nota_saida)
    TQuery* Q_Resumo;           // ICMS lines (Sequencial_nota_saida)
    TQuery* Q_VerificaPauta;    // list price (Sequencial_Produto, Sequencial_Tabela_Preco)
    TQuery* Q_PesquisaEmpresa;  // UF_EMPRESA, UF_NOTA (codigo_empresa, sequencial_nota_saida)
    TQuery* Q_Item_Pedido;      // products, then text rows with ID_ITEM_SAIDA_PRODUTO 0 (SEQ_NOTA)
    TQuery* Q_TituloNota;       // the titles numbered after the note (SEQUENCIAL_NOTA_SAIDA)
    TQuery* Q_Obs_Pradelo;      // a note's observation lines, OBSERVACAO (SEQ_NOTA)

    // ----- duplicates
    TQuery* Q_Impressao_Duplicata;           // titles of kind 'CA' of notes (alias nf), up to its WHERE part
    TQuery* Q_Impressao_Duplicata_Marchant;  // its replacement for loads with marchant orders
    TQuery* Q_Titulo_Observacao;             // empty; a layout gives it its statement
    TQuery* Q_Impressao_Duplicata_Pradelo;   // the same rows of the notes under CHAVE 1

    // ----- the guideline block with reduction
    // aliquota and reducao of the product's ICMS group for the order's category and the region of
    // the customer's state (Sequencial_Produto, Sequencial_Pedido); no row when there is none.
    TQuery* Q_VerificaReducao;

    // ----- update blocks (each ends with a commit)
    TQuery* Q_Atualiza_NotaC;   // nota, empresa, sequencial_pedido, sequencial_nota_saida, serie, especie
    TQuery* Q_Atualiza_Nota;    // nota, empresa, sequencial_pedido, sequencial_nota_saida
    TQuery* Q_Atualiza_Titulo;  // nota, sequencial_pedido, sequencial_nota_saida

    // ----- report components and dialogs
    TRDprint* RDprint;  // 72 x 170, 6 lpi, 20 cpi
    TRDprint* RDprint1;
    TRDprint* RDprint2;  // 66 x 80, 6 lpi, 12 cpi
    TRDprint* RDprint3;  // 66 x 80, 12 cpi
    TRDprint* RDprint4;
    TRDprint* RDPrintDup;  // 36 x 80, 6 lpi, 10 cpi, no preview, spooler
    tavro::host::TPrintDialog* PrintDialog1;
    TExtenso* Extenso1;

    // ----- private values (two names each: the layouts of both generations use them)
    QString SQLImprimeNota;  // base statement of the print query, ending in its WHERE part
    QString& SQL_Imprime_Nota_Base = SQLImprimeNota;
    QString NotasSelecionadas;  // the selected keys, as the inside of an IN ( ) list
    QString& Lista_Notas_Impressao = NotasSelecionadas;
    QString TextoExtenso;
    double NumeroNota = 0;  // the current note number
    double& Numero_Nota_Impressao = NumeroNota;
    double NumeroNotaInformado = 0;  // the number the user gave; 0 = from the sequence
    double& Numero_Nota_Informado = NumeroNotaInformado;

    // The duplicates' values: the base statement of Q_Impressao_Duplicata (the host sets it), the
    // amount in words of the current duplicate and its three printed pieces, the file the text
    // duplicates are written to while a run lasts, lisardo's special conditions and whether they
    // were asked on this screen.
    QString SQLBaseDuplicata;
    QString ValorExtenso;
    QString ExtensoLinha1;
    QString ExtensoLinha2;
    QString ExtensoLinha3;
    QFile* ArquivoDuplicata = nullptr;
    QString CondicoesEspeciais;
    bool CondicoesInformadas = false;

    // ----- what the host does before calling a layout
    // Opens the list on the load of the note the user stands on, `cursor` (the first key when none
    // is given; the list holds the load's notes, the selected ones and that note), the load's
    // marchant and distribution checks, and stands on that note's row. Fills NotasSelecionadas from
    // the keys.
    void AbreNotas(const QList<double>& keys, std::optional<double> cursor = std::nullopt);
    // The user's number for the run: NumeroNotaInformado and NumeroNota.
    void InformaNumero(double numero);
    // The keys whose notes the screen prints, by its print statement: no cancelled note, no manual
    // note, no note without an order.
    static QList<double> NotasDaLista(const QList<double>& keys);

private:
    TQuery* query(const char* name, const QStringList& sql);
};
