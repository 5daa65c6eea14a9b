// The carrier screen's "Frete Compra" tab: the purchase-freight calculation method and the freight
// document (CTRC) generated when the freight is closed, with its species, series, entry category
// and operation natures; generating it needs a method of a debit commission species that
// generates titles.

#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/entidade/componentes.h"
#include "entities/kit/campo_codificado.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// HabilitaCtrc swaps these two backgrounds together with the enabled state, so a disabled edit
// takes the button colour of the palette.
const QString kBranco = QStringLiteral("background-color: white;");
const QString kFaceBotao = QStringLiteral("background-color: palette(button);");

// A lookup of the tab: its edit, button, dialog statement, and the description it fills.
struct TPesquisaCompra {
    // Object name of the edit, not its field. It serves twice: criaFreteCompra finds the control
    // by it and PesquisaDo finds the entry by it, so renaming the control means changing it here
    // too.
    const char* edit;
    const char* botao;
    const char* sql;
    const char* tabela;
    const char* descricao;  // column of the table
    const char* chave;      // key column of the table
    const char* destino;    // description field of the row
};

// Every statement selects the description first and the code second, and the click handler's
// resultado of 2 relies on that order. DBEdit6 and DBEdit7 search the same table and differ only
// in the description field they fill.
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

// Matches on the object name and throws for an edit without an entry, such as DBEdit3 or DBEdit4,
// so a caller never has to test the result.
const TPesquisaCompra& PesquisaDo(const QString& edit)
{
    for (const TPesquisaCompra& p : kPesquisas)
        if (edit == QLatin1String(p.edit))
            return p;
    throw Exception(QStringLiteral("O campo %1 não tem pesquisa.").arg(edit));
}

}  // namespace

// The edits and buttons must already exist under the names in kPesquisas, because they are used
// right after being found.
void TF_Entidade2_Transportadora::criaFreteCompra()
{
    for (const TPesquisaCompra& p : kPesquisas) {
        auto* edit = findChild<TDBEdit*>(QString::fromLatin1(p.edit));
        auto* botao = findChild<QToolButton*>(QString::fromLatin1(p.botao));
        BindSearchKey(edit, botao);
        edit->OnExit = [this, edit](QObject*) { SaidaFreteCompra(edit); };
        // Holding p by reference is sound because it refers to an entry of the constant table,
        // which outlives the screen's controls.
        on(botao, &QToolButton::clicked, this, [this, edit, botao, &p](bool) {
            if (!botao->isEnabled())
                return;
            edit->setFocus();
            entities::TPesquisaCodigo d;
            d.variante = 1;
            d.sql = QString::fromUtf8(p.sql);
            d.resultado = 2;
            d.palavra = true;
            const QVariant codigo = entities::AbrePesquisa(d, QryTransportadora);
            // A null code means nothing was chosen; leaving here keeps the row out of edit.
            if (codigo.isNull())
                return;
            // The row goes into edit before the code is written, and SaidaFreteCompra does nothing
            // outside edit. Calling it directly refreshes the description without waiting for the
            // focus to leave.
            PoeEmEdicao();
            edit->Field()->SetValue(codigo);
            SaidaFreteCompra(edit);
        });
    }
    for (TDBEdit* e : {DBEdit3, DBEdit4})
        e->setMaxLength(5);
    DBCheckBox1->OnClick = [this](QObject* s) { DBCheckBox1Click(s); };
}

void TF_Entidade2_Transportadora::SaidaFreteCompra(TDBEdit* edit)
{
    // Merely tabbing through the field of a row that is not in edit must not change it.
    if (!EmEdicao())
        return;
    const TPesquisaCompra& p = PesquisaDo(edit->objectName());
    // Whatever the lookup returns is written without a check or message. For DBEdit6, the typed
    // code is matched against CODIGO_NATUREZA_OPERACAO and the NOME found goes to
    // NOME_NATUREZA_DE.
    Campo(p.destino)->SetValue(BuscaCampo(QString::fromLatin1(p.tabela), QString::fromLatin1(p.descricao),
                                          QString::fromLatin1(p.chave), QString(), edit->Field()->Value()));
}

// The method edit DBEdit2 and its button are left out, so a method can still be chosen while the
// CTRC fields are off. Only the controls change; the row's values stay.
void TF_Entidade2_Transportadora::HabilitaCtrc(bool h)
{
    for (TDBEdit* e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7}) {
        e->setEnabled(h);
        e->setStyleSheet(h ? kBranco : kFaceBotao);
    }
    for (QToolButton* b : {b_categoria, b_natureza_de, b_natureza_fe})
        b->setEnabled(h);
}

void TF_Entidade2_Transportadora::DBCheckBox1Click(QObject*)
{
    if (!DBCheckBox1->isChecked()) {
        HabilitaCtrc(false);
        return;
    }
    // Abort raises, so a refusal ends the whole click and the calls below need no return after
    // them. The box is unchecked and the fields disabled before that, since nothing after Abort
    // runs.
    auto recusa = [this](const QString& texto) {
        MessageDlg(texto, MsgKind::Warning, kOK);
        DBCheckBox1->SetChecked(false);
        HabilitaCtrc(false);
        if (DBEdit2->isVisible())
            DBEdit2->setFocus();
        Abort();
    };
    TField* metodo = Campo("ID_CALCULO_FRETE_COMPRA");
    // A method made only of blanks counts as missing.
    if (metodo->IsNull() || metodo->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("Defina um método de cálculo!"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // A row comes back only when the method's species has operation 'D' and generates titles. A
    // method with no species fails the join and is refused like one whose operation differs.
    q.SQL().SetText(QStringLiteral("Select /*PRG # 6003*/ e.sequencial_especie_comissao \n"
                                   "  from tavro_fin.especie_comissao e, \n"
                                   "       tavro_ven.calculo_frete c \n"
                                   " where c.sequencial_especie_comissao = e.sequencial_especie_comissao \n"
                                   "   and c.id_calculo_frete = :id_calculo_frete \n"
                                   "   and e.operacao = 'D' \n"
                                   "   and e.gerar_titulo = 1 "));
    q.ParamByName(QStringLiteral("id_calculo_frete")).SetAsFloat(metodo->AsFloat());
    q.Open();
    if (q.IsEmpty())
        recusa(QStringLiteral("O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e "
                              "\"Gerar Título\"!"));
    HabilitaCtrc(true);
}
