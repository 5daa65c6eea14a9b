// The carrier screen's "Frete Compra" tab: the purchase-freight calculation method and the freight
// document (CTRC) generated when the freight is closed, with its species, series, entry category
// and operation natures; generating it needs a method of a debit commission species that
// generates titles.

#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/componentes.h"
#include "entities/kit/campo_codificado.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Runs the purchase-freight fields with the freight document, the split per company and the sales
// freight per company. criaFreteCompra wires the first and then calls criaRateio and
// criaFreteVenda, which each build a list query with its update statements, a grid and buttons.
// Codes are typed or picked, and BuscaCampo fetches the matching description or id. Grid rows pass
// a BeforePost check and are then written at once through GravaJa, apart from the carrier's own
// save; this is why the add buttons first store a carrier still being inserted.
const QString kBranco = QStringLiteral("background-color: white;");
const QString kFaceBotao = QStringLiteral("background-color: palette(button);");

// A lookup of the tab: its edit, button, dialog statement, and the description it fills.
struct TPesquisaCompra {
    // The edit and button are given by object name and searched with findChild, so renaming a
    // control means changing this table too.
    const char* edit;
    const char* botao;
    // Selects the description first and the code second; the pick in criaFreteCompra takes result
    // 2 and depends on this order.
    const char* sql;
    // Table, description and key serve the direct lookup in SaidaFreteCompra, which finds the
    // description of a typed code without the dialog.
    const char* tabela;
    const char* descricao;  // column of the table
    const char* chave;      // key column of the table
    const char* destino;    // description field of the row
};

// DBEdit6 and DBEdit7 search the same operation natures and differ only in the row's field that
// receives the name.
const TPesquisaCompra kPesquisas[] = {
    {"DBEdit2", "b_calculo_frete1",
     "select /*PRG # 6003*/ descricao \"Descrição\", id_calculo_frete \"Código\" from tavro_ven.calculo_frete\n"
     "WHERE descricao like :wordsearch",
     "TAVRO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE", "DESCRICAO_CALCULO_FRETE_COMPRA"},
    {"DBEdit5", "b_categoria",
     "select /*PRG # 6003*/ descricao \"Descrição\", sequencial_categoria_entrada \"Código\" from tavro_mat.categoria_nota_entrada\n"
     "WHERE descricao like :wordsearch",
     "TAVRO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA"},
    {"DBEdit6", "b_natureza_de",
     "select /*PRG # 6003*/ nome \"Descrição\", codigo_natureza_operacao \"Código\" from tavro_mat.natureza_operacao\n"
     "WHERE nome like :wordsearch",
     "TAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "NOME_NATUREZA_DE"},
    {"DBEdit7", "b_natureza_fe",
     "select /*PRG # 6003*/ nome \"Descrição\", codigo_natureza_operacao \"Código\" from tavro_mat.natureza_operacao\n"
     "WHERE nome like :wordsearch",
     "TAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "NOME_NATUREZA_FE"},
};

// Throws for an edit outside the table, so the reference returned always points to a real entry.
const TPesquisaCompra& PesquisaDo(const QString& edit)
{
    for (const TPesquisaCompra& p : kPesquisas)
        if (edit == QLatin1String(p.edit))
            return p;
    throw Exception(QStringLiteral("O campo %1 não tem pesquisa.").arg(edit));
}

}  // namespace

void TF_Entidade2_Transportadora::criaFreteCompra()
{
    for (const TPesquisaCompra& p : kPesquisas) {
        // The controls must already exist under the table's names when this runs, since they are
        // used straight after the search.
        auto* edit = findChild<TDBEdit*>(QString::fromLatin1(p.edit));
        auto* botao = findChild<QToolButton*>(QString::fromLatin1(p.botao));
        BindSearchKey(edit, botao);
        edit->OnExit = [this, edit](QObject*) { SaidaFreteCompra(edit); };
        // Capturing p by reference is sound because it refers to the static table and not to a
        // copy made by the loop; edit and botao are copied, as they change with each pass.
        on(botao, &QToolButton::clicked, this, [this, edit, botao, &p](bool) {
            if (!botao->isEnabled())
                return;
            edit->setFocus();
            entities::TPesquisaCodigo d;
            d.variante = entities::TDialogoPesquisa::PesquisaGlobal;
            d.sql = QString::fromUtf8(p.sql);
            // Result 2 is the code, the second column of these statements; palavra goes with their
            // :wordsearch parameter.
            d.resultado = 2;
            d.palavra = true;
            const QVariant codigo = entities::AbrePesquisa(d, QryTransportadora);
            // Giving up the search returns null before PoeEmEdicao, so the row is neither changed
            // nor put in edit.
            if (codigo.isNull())
                return;
            // Edit mode has to come first: the field is written next, and SaidaFreteCompra does
            // nothing outside it.
            PoeEmEdicao();
            edit->Field()->SetValue(codigo);
            // The value was set in code, so the exit step is run by hand to bring the description
            // along.
            SaidaFreteCompra(edit);
        });
    }
    for (TDBEdit* e : {DBEdit3, DBEdit4})
        e->setMaxLength(5);
    DBCheckBox1->OnClick = [this](QObject* s) { DBCheckBox1Click(s); };
    criaRateio();
    criaFreteVenda();
}

void TF_Entidade2_Transportadora::SaidaFreteCompra(TDBEdit* edit)
{
    // Tabbing through the edits of a browsed carrier must not write descriptions into it.
    if (!EmEdicao())
        return;
    const TPesquisaCompra& p = PesquisaDo(edit->objectName());
    // Fetched again at every exit in edit mode, whether or not the code changed, so the
    // description follows the code now in the field.
    Campo(p.destino)->SetValue(BuscaCampo(QString::fromLatin1(p.tabela), QString::fromLatin1(p.descricao),
                                          QString::fromLatin1(p.chave), QString(), edit->Field()->Value()));
}

void TF_Entidade2_Transportadora::HabilitaCtrc(bool h)
{
    // DBEdit2 and its button are left out on purpose: the calculation method has to be chosen
    // before DBCheckBox1 can be ticked.
    for (TDBEdit* e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7}) {
        e->setEnabled(h);
        e->setStyleSheet(h ? kBranco : kFaceBotao);
    }
    for (QToolButton* b : {b_categoria, b_natureza_de, b_natureza_fe})
        b->setEnabled(h);
}

void TF_Entidade2_Transportadora::DBCheckBox1Click(QObject*)
{
    // Unticking only closes the controls; what the document's fields hold is not cleared here.
    if (!DBCheckBox1->isChecked()) {
        HabilitaCtrc(false);
        return;
    }
    // Abort leaves by an exception, so recusa does not return and the code after each call counts
    // on that. Everything to be undone, the tick and the open controls, therefore comes before it.
    auto recusa = [this](const QString& texto) {
        MessageDlg(texto, MsgKind::Warning, kOK);
        DBCheckBox1->SetChecked(false);
        HabilitaCtrc(false);
        // The focus goes to the method's edit, where the refusal can be put right, but only while
        // that edit is on show.
        if (DBEdit2->isVisible())
            DBEdit2->setFocus();
        Abort();
    };
    TField* metodo = Campo("ID_CALCULO_FRETE_COMPRA");
    if (metodo->IsNull() || metodo->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("Defina um método de cálculo!"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The join goes from the method to its commission species, so a method without a species gives
    // no row and is refused like one whose species fails the test. A species with operacao 'D' but
    // gerar_titulo 0 also gives an empty result.
    q.SQL().SetText(
        QStringLiteral("Select /*PRG # 6003*/ e.sequencial_especie_comissao \n"
                       "  from tavro_fin.especie_comissao e, \n"
                       "       tavro_ven.calculo_frete c \n"
                       " where c.sequencial_especie_comissao = e.sequencial_especie_comissao \n"
                       "   and c.id_calculo_frete = :id_calculo_frete \n"
                       "   and e.operacao = 'D' \n"
                       "   and e.gerar_titulo = 1 "));
    q.ParamByName(QStringLiteral("id_calculo_frete")).SetAsFloat(metodo->AsFloat());
    q.Open();
    if (q.IsEmpty())
        recusa(
            QStringLiteral("O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e "
                           "\"Gerar Título\"!"));
    // Reached only when both checks have passed, since each refusal leaves through Abort.
    HabilitaCtrc(true);
}

// ---------------------------------------------------------------- the split per company

namespace {

// One pair for each half of the split: the code shown in the grid, then the column that holds the
// species' id. Only the id is saved; the code comes from the query's joins.
const char* const kEspecies[2][2] = {{"CODIGO_ESPECIE1", "ESPECIE1"}, {"CODIGO_ESPECIE2", "ESPECIE2"}};

// Turns a typed code into the id to store. Callers read a null result as a code that does not
// exist.
QVariant IdDaEspecie(const QString& codigo)
{
    return BuscaCampo(QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                      QStringLiteral("CODIGO_ESPECIE"), QString(), codigo);
}

// The opposite way to IdDaEspecie: the picker returns an id and the grid needs its code.
QVariant CodigoDaEspecie(const QVariant& id)
{
    return BuscaCampo(QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                      QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), id);
}

}  // namespace

void TF_Entidade2_Transportadora::criaRateio()
{
    // OLD_ asks for the key as it was before the edit, so the update and the delete find the
    // stored row.
    const QString chave = QStringLiteral(" WHERE ID_RATEIO_VALOR_FRETE_COMPRA = :OLD_ID_RATEIO_VALOR_FRETE_COMPRA");
    TQuery* q = nullptr;
    TDataSource* ds = nullptr;
    // The species are left-joined, so a row with one species or none still appears. The joined
    // codes have no place in the insert or update, which store the ids.
    entities::CriaDadosLista(
        this,
        {"Q_Rateio_Frete_Compra",
         QStringLiteral("SELECT /*PRG # 6003*/ R.*, E1.CODIGO_ESPECIE CODIGO_ESPECIE1, E2.CODIGO_ESPECIE CODIGO_ESPECIE2\n"
                        "  FROM TAVRO_VEN.RATEIO_VALOR_FRETE_COMPRA R\n"
                        "  LEFT JOIN TAVRO_FIN.ESPECIE_TITULO E1 ON E1.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE1\n"
                        "  LEFT JOIN TAVRO_FIN.ESPECIE_TITULO E2 ON E2.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE2\n"
                        " WHERE R.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA\n"
                        " ORDER BY R.ID_RATEIO_VALOR_FRETE_COMPRA"),
         "SEQUENCIAL_TRANSPORTADORA", "Upd_Rateio_Frete_Compra",
         QStringLiteral(
             "INSERT INTO TAVRO_VEN.RATEIO_VALOR_FRETE_COMPRA\n"
             "  (ID_RATEIO_VALOR_FRETE_COMPRA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, PERCENTUAL1, ESPECIE1,\n"
             "   PERCENTUAL2, ESPECIE2)\n"
             "VALUES (:ID_RATEIO_VALOR_FRETE_COMPRA, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, :PERCENTUAL1, :ESPECIE1,\n"
             "        :PERCENTUAL2, :ESPECIE2)"),
         QStringLiteral(
             "UPDATE TAVRO_VEN.RATEIO_VALOR_FRETE_COMPRA\n"
             "   SET SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
             "       PERCENTUAL1 = :PERCENTUAL1, ESPECIE1 = :ESPECIE1, PERCENTUAL2 = :PERCENTUAL2, ESPECIE2 = :ESPECIE2\n") +
             chave,
         QStringLiteral("DELETE FROM TAVRO_VEN.RATEIO_VALOR_FRETE_COMPRA\n") + chave, "DS_Rateio_Frete_Compra"},
        q, Upd_Rateio_Frete_Compra, ds);
    // The members are set before the handlers and the grid below, which work through them.
    Q_Rateio_Frete_Compra = q;
    DS_Rateio_Frete_Compra = ds;
    // The format is applied after each opening, when the query's fields are there to take it. With
    // "0.###" a share of 100 shows as 100 and 33.3333 as 33.333.
    q->AfterOpen = [q](TDataSet*) {
        for (const char* c : {"PERCENTUAL1", "PERCENTUAL2"})
            q->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("0.###"));
    };
    // A new row gets its key from the sequence and the carrier's key here, so neither has to be
    // typed. It starts with 100 and 0, a split that already passes the limit; to give 30 to the
    // second species the first share must come down to 70.
    q->AfterInsert = [this, q](TDataSet*) {
        q->FieldByName(QStringLiteral("ID_RATEIO_VALOR_FRETE_COMPRA"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA")));
        q->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Sequencial());
        q->FieldByName(QStringLiteral("PERCENTUAL1"))->SetAsFloat(100);
        q->FieldByName(QStringLiteral("PERCENTUAL2"))->SetAsFloat(0);
    };
    q->BeforePost = [this](TDataSet*) { Q_Rateio_Frete_CompraBeforePost(); };
    // Written at once, without the carrier's save.
    q->AfterPost = [q](TDataSet*) { entities::GravaJa(q); };
    q->AfterDelete = [q](TDataSet*) { entities::GravaJa(q); };

    // The grid and its buttons under the CTRC group.
    auto* caixa = new QGroupBox(QStringLiteral("Rateio Valores do Frete sobre Compras"), tsFreteCompra);
    caixa->setObjectName(QStringLiteral("gbRateio"));
    auto* h = new QHBoxLayout(caixa);
    DBGrid1 = new TDBGrid(caixa);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Rateio_Frete_Compra);
    // The order of the columns is relied on by number elsewhere: 0 is the company and 2 and 4 are
    // the species codes in DBGrid1KeyDown and in the BeforePost check. A column added or moved
    // here changes those numbers.
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 80);
    DBGrid1->AddColumn(QStringLiteral("PERCENTUAL1"), QStringLiteral("% "), 70);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_ESPECIE1"), QStringLiteral("Espécie"), 80);
    DBGrid1->AddColumn(QStringLiteral("PERCENTUAL2"), QStringLiteral("%"), 70);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_ESPECIE2"), QStringLiteral("Espécie"), 80);
    h->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    b_adiciona_rateio = entities::NovoBotao(caixa, "b_adiciona_rateio", QStringLiteral("Adiciona"));
    b_exclui_rateio = entities::NovoBotao(caixa, "b_exclui_rateio", QStringLiteral("Exclui"));
    botoes->addWidget(b_adiciona_rateio);
    botoes->addWidget(b_exclui_rateio);
    botoes->addStretch(1);
    h->addLayout(botoes);
    // count() - 1 puts the group just before the layout's last item, which stays at the bottom:
    // with three items it goes in at index 2. A page without a box layout is passed over.
    if (auto* v = qobject_cast<QBoxLayout*>(tsFreteCompra->layout()))
        v->insertWidget(v->count() - 1, caixa, 1);
    on(b_adiciona_rateio, &QToolButton::clicked, this, [this](bool) { b_adiciona_rateioClick(b_adiciona_rateio); });
    on(b_exclui_rateio, &QToolButton::clicked, this, [this](bool) { b_exclui_rateioClick(b_exclui_rateio); });
    // The handler takes the key by value, so the grid goes on with the key unchanged.
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { DBGrid1KeyDown(key); };
    DBGrid1->OnColExit = [this](TDBGrid*, TColumn* c) { DBGrid1ColExit(c); };
}

void TF_Entidade2_Transportadora::b_adiciona_rateioClick(QObject*)
{
    if (!b_adiciona_rateio->isEnabled())
        return;
    // A new carrier is stored first: the split refers to it.
    if (QryTransportadora->State() == dsInsert) {
        // Saving must come before the list is opened and the row appended, as both use the
        // carrier's key. Edit then returns the carrier to edit mode so the user can carry on.
        GravaDados();
        QryTransportadora->Edit();
    }
    // The list may not have been opened yet, and Append needs it active.
    if (!Q_Rateio_Frete_Compra->Active())
        entities::AbreLista(Q_Rateio_Frete_Compra, "SEQUENCIAL_TRANSPORTADORA", Sequencial());
    Q_Rateio_Frete_Compra->Append();
    DBGrid1->setFocus();
    // Entry starts at the company, which the row cannot be posted without.
    DBGrid1->SetSelectedIndex(0);
}

void TF_Entidade2_Transportadora::b_exclui_rateioClick(QObject*)
{
    // Delete needs an open list with a current row; the click is ignored otherwise. No question is
    // asked, and AfterDelete writes the removal at once.
    if (!b_exclui_rateio->isEnabled() || !Q_Rateio_Frete_Compra->Active() || Q_Rateio_Frete_Compra->IsEmpty())
        return;
    Q_Rateio_Frete_Compra->Delete();
}

void TF_Entidade2_Transportadora::DBGrid1KeyDown(int key)
{
    TQuery* q = Q_Rateio_Frete_Compra;
    if (!q->Active())
        entities::AbreLista(q, "SEQUENCIAL_TRANSPORTADORA", Sequencial());
    // Any key reaching the grid, not just F3, opens the current row for editing, or starts the
    // first row of an empty list. F3 can therefore write its pick below.
    if (q->State() == dsBrowse) {
        if (q->IsEmpty())
            q->Append();
        else
            q->Edit();
    }
    if (key != Qt::Key_F3)
        return;
    const int coluna = DBGrid1->SelectedIndex();
    // The search exists only for the two species codes; F3 in the company or percentage columns
    // ends here.
    if (coluna != 2 && coluna != 4)
        return;
    // Column 2 takes the first pair of kEspecies and column 4 the second.
    const char* const* especie = kEspecies[coluna == 2 ? 0 : 1];
    entities::TPesquisaCodigo d;
    d.variante = entities::TDialogoPesquisa::PesquisaGlobal;
    d.sql = QStringLiteral(
        " SELECT /*PRG # 6003*/ SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\", DESCRICAO "
        "\"Descrição\" FROM TAVRO_FIN.ESPECIE_TITULO");
    // Here the id is the first column selected, and the statement has no :wordsearch, so palavra
    // is off.
    d.resultado = 1;
    d.palavra = false;
    const QVariant id = entities::AbrePesquisa(d, q);
    if (id.isNull())
        return;
    // Id and code are written together, so the stored species and the one shown agree without
    // waiting for the column exit.
    q->FieldByName(QString::fromLatin1(especie[1]))->SetValue(id);
    q->FieldByName(QString::fromLatin1(especie[0]))->SetValue(CodigoDaEspecie(id));
}

void TF_Entidade2_Transportadora::DBGrid1ColExit(TColumn* coluna)
{
    TQuery* q = Q_Rateio_Frete_Compra;
    // Moving around a row that is only being browsed must not look up or post anything.
    if (!coluna || !q->Editing())
        return;
    for (int i = 0; i < 2; ++i) {
        if (coluna->FieldName != QLatin1String(kEspecies[i][0]))
            continue;
        // The id follows the code shown (a code changed after its id was resolved is resolved again).
        TField* codigo = q->FieldByName(QString::fromLatin1(kEspecies[i][0]));
        TField* id = q->FieldByName(QString::fromLatin1(kEspecies[i][1]));
        // An emptied code leaves the old id for now; the BeforePost check clears it.
        if (!codigo->AsString().trimmed().isEmpty()) {
            const QVariant achado = IdDaEspecie(codigo->AsString().trimmed());
            // An unknown code is passed over without a message here and reported by the BeforePost
            // check, which searches again.
            if (!achado.isNull())
                id->SetValue(achado);
        }
        // The second species is the last column, so leaving it ends the row: Post runs the checks
        // and, if they pass, GravaJa writes it.
        if (i == 1)
            q->Post();
    }
}

void TF_Entidade2_Transportadora::Q_Rateio_Frete_CompraBeforePost()
{
    TQuery* q = Q_Rateio_Frete_Compra;
    auto f = [q](const char* c) { return q->FieldByName(QString::fromLatin1(c)); };
    // Only a total above 100 is refused: 60 and 40 pass, 60 and 41 do not, and 50 and 30 are
    // accepted although they add up to 80.
    if (f("PERCENTUAL1")->AsFloat() + f("PERCENTUAL2")->AsFloat() > 100) {
        MessageDlg(QStringLiteral("Atenção! O percentual não pode ultrapassar 100%"), MsgKind::Information, kOK);
        Abort();
    }
    if (f("CODIGO_EMPRESA")->IsNull() || f("CODIGO_EMPRESA")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário informar a empresa !"), MsgKind::Warning, kOK);
        // The cursor is moved to the missing company before Abort, which stops the post and skips
        // whatever follows it.
        DBGrid1->SetSelectedIndex(0);
        Abort();
    }
    for (int i = 0; i < 2; ++i) {
        TField* codigo = f(kEspecies[i][0]);
        TField* id = f(kEspecies[i][1]);
        const QString texto = codigo->AsString().trimmed();
        // The second species is optional, and so is the first; clearing the id keeps a species
        // removed from the grid from staying in the table.
        if (texto.isEmpty()) {
            id->Clear();
            continue;
        }
        // Resolved whenever a code is shown, so the stored species is the one shown.
        const QVariant achado = IdDaEspecie(texto);
        if (achado.isNull()) {
            MessageDlg(QStringLiteral("Espécie não encontrada !"), MsgKind::Warning, kOK);
            // Takes the user to the code that failed: column 2 for the first species, column 4 for
            // the second.
            DBGrid1->SetSelectedIndex(i == 0 ? 2 : 4);
            Abort();
        }
        id->SetValue(achado);
    }
}

// ---------------------------------------------------------------- the sales freight per company

namespace {

// The grid's picker columns: the lookup, what a pick writes and the status line's hint.
struct TColunaVenda {
    // Serves both as the name that identifies the grid column and as the row's field that receives
    // the picked code.
    const char* campo;
    const char* descricao;  // the description column the pick and the exit refresh
    const char* tabela;
    const char* coluna;
    // The key's name in the looked-up table, which may differ from campo: ID_CALCULO_TRANSBORDO is
    // searched there as ID_CALCULO_FRETE.
    const char* chave;
    // The code is the first column selected, matching result 1 in DBGrid2EditButtonClick.
    const char* sql;
    const char* dica;
};

// The freight method and the transhipment method come from the same table with the same statement;
// only the fields they fill differ.
const TColunaVenda kColunasVenda[] = {
    {"CODIGO_EMPRESA", "NOME_EMPRESA", "TAVRO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
     " SELECT codigo_empresa \"Código\"        ,razao_social \"Nome\"        FROM tavro_fis.empresa        ORDER BY CODIGO_EMPRESA        ",
     "F3 - Pesquisa Empresa "},
    {"ID_CALCULO_FRETE", "DESCRICAO_CALCULO_FRETE", "TAVRO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE",
     " SELECT /*PRG # 6003*/ id_calculo_frete \"Código\"        ,descricao \"Descrição\"                       FROM "
     "tavro_ven.calculo_frete                   ORDER BY id_calculo_frete                       ",
     "F3 - Pesquisa Método Cálculo "},
    {"ID_CALCULO_TRANSBORDO", "DESCRICAO_CALCULO_TRANSBORDO", "TAVRO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE",
     " SELECT /*PRG # 6003*/ id_calculo_frete \"Código\"        ,descricao \"Descrição\"                       FROM "
     "tavro_ven.calculo_frete                   ORDER BY id_calculo_frete                       ",
     "F3 - Pesquisa Método Cálculo "},
};

// Gives null for the description columns, which have no lookup, so callers must test the result
// before using it.
const TColunaVenda* ColunaVenda(const QString& campo)
{
    for (const TColunaVenda& c : kColunasVenda)
        if (campo == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

// Overwrites the description with whatever the code now finds. The BeforePost check builds on
// this, taking a blank description as a code that is not registered.
void Descreve(TQuery* q, const TColunaVenda& c)
{
    q->FieldByName(QString::fromLatin1(c.descricao))
        ->SetValue(BuscaCampo(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), QString::fromLatin1(c.chave),
                              QString(), q->FieldByName(QString::fromLatin1(c.campo))->Value()));
}

}  // namespace

void TF_Entidade2_Transportadora::criaFreteVenda()
{
    const QString chave = QStringLiteral(" WHERE ID_TRANSPORTADORA_FRETE_VENDA = :OLD_ID_TRANSPORTADORA_FRETE_VENDA");
    TQuery* q = nullptr;
    TDataSource* ds = nullptr;
    // Company and freight method are inner-joined, which fits the BeforePost rule that both be
    // present; the transhipment method is optional, so its left join keeps rows without one. The
    // three descriptions are for show and are absent from the insert and update.
    entities::CriaDadosLista(
        this,
        {"Q_Transportadora_Frete_Venda",
         QStringLiteral("SELECT FV.*, E.RAZAO_SOCIAL NOME_EMPRESA, CF.DESCRICAO DESCRICAO_CALCULO_FRETE,\n"
                        "       CT.DESCRICAO DESCRICAO_CALCULO_TRANSBORDO\n"
                        "  FROM TAVRO_VEN.TRANSPORTADORA_FRETE_VENDA FV\n"
                        "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = FV.CODIGO_EMPRESA\n"
                        "  JOIN TAVRO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = FV.ID_CALCULO_FRETE\n"
                        "  LEFT JOIN TAVRO_VEN.CALCULO_FRETE CT ON CT.ID_CALCULO_FRETE = FV.ID_CALCULO_TRANSBORDO\n"
                        " WHERE FV.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA\n"
                        " ORDER BY FV.CODIGO_EMPRESA"),
         "SEQUENCIAL_TRANSPORTADORA", "Upd_Transportadora_Frete_Venda",
         QStringLiteral(
             "INSERT INTO TAVRO_VEN.TRANSPORTADORA_FRETE_VENDA\n"
             "  (ID_TRANSPORTADORA_FRETE_VENDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, ID_CALCULO_FRETE,\n"
             "   ID_CALCULO_TRANSBORDO)\n"
             "VALUES (:ID_TRANSPORTADORA_FRETE_VENDA, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, :ID_CALCULO_FRETE,\n"
             "        :ID_CALCULO_TRANSBORDO)"),
         QStringLiteral("UPDATE TAVRO_VEN.TRANSPORTADORA_FRETE_VENDA\n"
                        "   SET SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
                        "       ID_CALCULO_FRETE = :ID_CALCULO_FRETE, ID_CALCULO_TRANSBORDO = :ID_CALCULO_TRANSBORDO\n") +
             chave,
         QStringLiteral("DELETE FROM TAVRO_VEN.TRANSPORTADORA_FRETE_VENDA\n") + chave, "DS_Transportadora_Frete_Venda"},
        q, Upd_Transportadora_Frete_Venda, ds);
    Q_Transportadora_Frete_Venda = q;
    DS_Transportadora_Frete_Venda = ds;
    // The sequence and the carrier's key are set on insertion, so a row is tied to its carrier
    // before anything is typed.
    q->AfterInsert = [this, q](TDataSet*) {
        q->FieldByName(QStringLiteral("ID_TRANSPORTADORA_FRETE_VENDA"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_TRANSPORTADORA_FRETE_VENDA")));
        q->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Sequencial());
    };
    q->BeforePost = [this](TDataSet*) { Q_Transportadora_Frete_VendaBeforePost(); };
    // As with the split, a posted or deleted row is written at once and does not wait for the
    // carrier's save.
    q->AfterPost = [q](TDataSet*) { entities::GravaJa(q); };
    q->AfterDelete = [q](TDataSet*) { entities::GravaJa(q); };

    auto* caixa = new QGroupBox(QStringLiteral("Frete Venda por Empresa"), pnlFreteVenda);
    caixa->setObjectName(QStringLiteral("gbFreteVenda"));
    auto* h = new QHBoxLayout(caixa);
    auto* gradeV = new QVBoxLayout;
    DBGrid2 = new TDBGrid(caixa);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Transportadora_Frete_Venda);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70);
    // The descriptions are read-only because they follow the codes through Descreve; the three
    // code columns remain open to typing.
    DBGrid2->AddColumn(QStringLiteral("NOME_EMPRESA"), QStringLiteral("Nome"), 200)->ReadOnly = true;
    DBGrid2->AddColumn(QStringLiteral("ID_CALCULO_FRETE"), QStringLiteral("Método Cálculo"), 100);
    DBGrid2->AddColumn(QStringLiteral("DESCRICAO_CALCULO_FRETE"), QStringLiteral("Descrição"), 180)->ReadOnly = true;
    DBGrid2->AddColumn(QStringLiteral("ID_CALCULO_TRANSBORDO"), QStringLiteral("Método Transbordo"), 110);
    DBGrid2->AddColumn(QStringLiteral("DESCRICAO_CALCULO_TRANSBORDO"), QStringLiteral("Descrição Cálculo Transbordo"), 180)
        ->ReadOnly = true;
    gradeV->addWidget(DBGrid2, 1);
    Lbl_StatusGrid2 = new QLabel(QStringLiteral(" "), caixa);
    Lbl_StatusGrid2->setObjectName(QStringLiteral("Lbl_StatusGrid2"));
    gradeV->addWidget(Lbl_StatusGrid2);
    h->addLayout(gradeV, 1);
    auto* botoes = new QVBoxLayout;
    b_adiciona = entities::NovoBotao(caixa, "b_adiciona", QStringLiteral("A&diciona"));
    b_modifica = entities::NovoBotao(caixa, "b_modifica", QStringLiteral("M&odifica"));
    b_exclui = entities::NovoBotao(caixa, "b_exclui", QStringLiteral("E&xclui"));
    for (QToolButton* b : {b_adiciona, b_modifica, b_exclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    h->addLayout(botoes);
    // The panel must already have its layout at this point, as the group is added to it directly.
    pnlFreteVenda->layout()->addWidget(caixa);
    on(b_adiciona, &QToolButton::clicked, this, [this](bool) { b_adicionaClick(b_adiciona); });
    on(b_modifica, &QToolButton::clicked, this, [this](bool) { b_modificaClick(b_modifica); });
    on(b_exclui, &QToolButton::clicked, this, [this](bool) { b_excluiClick(b_exclui); });
    DBGrid2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            DBGrid2EditButtonClick();
    };
    DBGrid2->OnColExit = [this](TDBGrid*, TColumn* c) { DBGrid2ColExit(c); };
    // Qt gives a view a new selection model when its model is replaced, so this connection has to
    // come after the data source is set. With no current cell the column arrives as -1, and
    // DBGrid2ColEnter then shows no hint.
    on(DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
       [this](const QModelIndex& atual, const QModelIndex&) { DBGrid2ColEnter(atual.column()); });
}

void TF_Entidade2_Transportadora::IniciaFreteVenda(bool novo)
{
    // A new carrier is stored first: the rows refer to it.
    if (QryTransportadora->State() == dsInsert) {
        // The carrier is saved before Sequencial is used to open the list and fill the new row,
        // then put back in edit mode.
        GravaDados();
        QryTransportadora->Edit();
    }
    TQuery* q = Q_Transportadora_Frete_Venda;
    if (!q->Active())
        entities::AbreLista(q, "SEQUENCIAL_TRANSPORTADORA", Sequencial());
    // With novo false and an empty list neither branch runs: the modify button then only moves the
    // focus to the grid and does not start a row.
    if (novo)
        q->Insert();
    else if (!q->IsEmpty())
        q->Edit();
    DBGrid2->setFocus();
    DBGrid2->SetSelectedIndex(0);
}

void TF_Entidade2_Transportadora::b_adicionaClick(QObject*)
{
    if (b_adiciona->isEnabled())
        IniciaFreteVenda(true);
}

void TF_Entidade2_Transportadora::b_modificaClick(QObject*)
{
    if (b_modifica->isEnabled())
        IniciaFreteVenda(false);
}

void TF_Entidade2_Transportadora::b_excluiClick(QObject*)
{
    TQuery* q = Q_Transportadora_Frete_Venda;
    // The checks come before the question, so the user is not asked about a row that is not there.
    if (!b_exclui->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Atenção"), MB_YESNO | MB_ICONWARNING) == mrYes)
        q->Delete();
}

void TF_Entidade2_Transportadora::DBGrid2EditButtonClick()
{
    TQuery* q = Q_Transportadora_Frete_Venda;
    if (!q->Active())
        entities::AbreLista(q, "SEQUENCIAL_TRANSPORTADORA", Sequencial());
    // The row has to be in edit mode before the pick is written, and the dialog is given the same
    // query.
    if (!q->Editing())
        q->Edit();
    TColumn* coluna = DBGrid2->Columns(DBGrid2->SelectedIndex());
    const TColunaVenda* c = coluna ? ColunaVenda(coluna->FieldName) : nullptr;
    // F3 on a description column stops here, with the row left in edit mode.
    if (!c)
        return;
    entities::TPesquisaCodigo d;
    d.variante = entities::TDialogoPesquisa::PesquisaGlobal5;
    d.sql = QString::fromUtf8(c->sql);
    d.resultado = 1;
    d.coluna = 1;
    d.operador = 1;
    const QVariant codigo = entities::AbrePesquisa(d, q);
    // Giving up the search keeps the code and the description as they were.
    if (codigo.isNull())
        return;
    q->FieldByName(QString::fromLatin1(c->campo))->SetValue(codigo);
    // The pick sets only the code, so the description is refreshed at once without waiting for the
    // column exit.
    Descreve(q, *c);
}

void TF_Entidade2_Transportadora::DBGrid2ColEnter(int coluna)
{
    TColumn* c = DBGrid2->Columns(coluna);
    const TColunaVenda* v = c ? ColunaVenda(c->FieldName) : nullptr;
    // The hint is put back to a blank on columns without a lookup, otherwise the last one would
    // remain and promise a search that F3 does not offer there.
    Lbl_StatusGrid2->setText(v ? QString::fromUtf8(v->dica) : QStringLiteral(" "));
}

void TF_Entidade2_Transportadora::DBGrid2ColExit(TColumn* coluna)
{
    TQuery* q = Q_Transportadora_Frete_Venda;
    // Descreve writes to the row, so it must be in edit mode first; leaving a column of an empty
    // list starts a new row instead.
    if (!q->Editing()) {
        if (q->IsEmpty())
            q->Append();
        else
            q->Edit();
    }
    const TColunaVenda* c = coluna ? ColunaVenda(coluna->FieldName) : nullptr;
    // A blank code is not looked up, and the description already in the row stays.
    if (c && !q->FieldByName(QString::fromLatin1(c->campo))->AsString().trimmed().isEmpty())
        Descreve(q, *c);
}

void TF_Entidade2_Transportadora::Q_Transportadora_Frete_VendaBeforePost()
{
    TQuery* q = Q_Transportadora_Frete_Venda;
    auto vazio = [q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty(); };
    // A row without company or method is dropped silently.
    if (vazio("CODIGO_EMPRESA") || vazio("ID_CALCULO_FRETE")) {
        // Cancel must come first, as Abort leaves the method by an exception. Together they
        // discard the row and stop the post, so nothing half filled is stored.
        q->Cancel();
        Abort();
    }
    // The descriptions are fetched again because a code can be typed and posted without leaving
    // its column. The two tests below depend on this: a description left blank means the code was
    // not found.
    for (const TColunaVenda& c : kColunasVenda)
        if (!vazio(c.campo))
            Descreve(q, c);
    if (vazio("DESCRICAO_CALCULO_FRETE")) {
        MessageBox(QStringLiteral("Método Calculo Informado não cadastrado!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Reached only with a company code filled, so a blank name here can only mean that the company
    // is not registered. Abort stops the post but, without Cancel, leaves the row open to be
    // corrected.
    if (vazio("NOME_EMPRESA")) {
        MessageBox(QStringLiteral("Empresa Informada não cadastrada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
}
