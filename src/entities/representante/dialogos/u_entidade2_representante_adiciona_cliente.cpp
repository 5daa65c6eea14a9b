// TF_Entidade2_Representante_Adiciona_Cliente: assigns customers to the agent open on the agent
// screen: every customer of one of its regions, of one of its sectors or of all its regions, the
// customers another agent of its regions serves, or one customer. A bulk mode inserts one
// assignment per customer and commits after each row, so a failure keeps the rows before it.

#include "entities/componentes.h"
#include "entities/kit/campo_codificado.h"
#include "entities/registro_telas.h"
#include "entities/representante/representante_aberto.h"
#include "framework/c_detail_form.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/numedit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Offers five ways to choose customers and writes the chosen ones as assignments of the open
// agent. A TModo value is at once the radio button's id, the grid row and the index into kTitulos,
// kValores and the control arrays, so their order must agree. Choosing a mode resets the values
// and enables one; a typed or picked value is checked against the picker's own statement, and
// again on OK. OK then inserts either the one customer or the rows that SqlAtribuicao selects, and
// the agent screen's customer list is reopened whether or not that succeeds.
enum TModo { Regiao, Setor, Agente, Todos, Cliente, QuantosModos };

// A mode with a value: its controls, its picker (the agent code bound as :CODIGO_REPRESENTANTE)
// and its exit check: the picker's statement narrowed to the typed value, the name in its second
// column.
struct TModoValor {
    const char* edit;
    const char* botao;
    // The object name of the label that shows the found name, not a caption; the caption comes
    // from kTitulos.
    const char* rotulo;
    entities::TDialogoPesquisa variante;  // PesquisaGlobal (word search off) or PesquisaGlobal5
    // Must end inside its WHERE, with no ORDER BY: Verifica appends AND and the condition to this
    // text.
    const char* pesquisa;
    const char* condicao;
    // The parameter's name as it stands in condicao, without the colon; Verifica binds the typed
    // value to it.
    const char* parametro;
    // Shown when the check finds no row for a typed value.
    const char* invalido;
    // Shown on OK when the chosen mode's value is still 0.
    const char* naoInformado;
};

const TModoValor kValores[] = {
    {"NumEdit1", "SpeedButton1", "Label1", entities::TDialogoPesquisa::PesquisaGlobal,
     "SELECT /* PRG #4379 */ RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Descrição\"\n"
     "  FROM TAVRO_FIN.REGIAO_VENDA RV\n"
     "  JOIN TAVRO_FIN.REGIAO_REPRESENTANTE RR ON RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
     " WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
     "RR.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "Região de Venda Inválida!",
     "Região de Venda não Informada!"},
    {"NumEdit2", "SpeedButton2", "Label2", entities::TDialogoPesquisa::PesquisaGlobal,
     "SELECT DISTINCT /* PRG #4379 */ S.SEQUENCIAL_SETOR_VENDA \"Código\", S.NOME \"Descrição\"\n"
     "  FROM TAVRO_FIN.SETOR_VENDA S\n"
     "  JOIN TAVRO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA\n"
     "  JOIN TAVRO_FIN.REGIAO_REPRESENTANTE RR ON RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
     " WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     "   AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0",
     "S.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA", "SEQUENCIAL_SETOR_VENDA", "Setor de Entrega Inválido!",
     "Setor de Entrega não Informado!"},
    {"NumEdit3", "SpeedButton3", "Label3", entities::TDialogoPesquisa::PesquisaGlobal5,
     "SELECT DISTINCT /* PRG #4379 */ R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Razão Social\"\n"
     "  FROM TAVRO_FIN.REPRESENTANTE R\n"
     "  JOIN TAVRO_FIN.REGIAO_REPRESENTANTE RO ON RO.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
     " WHERE R.CODIGO_REPRESENTANTE <> :CODIGO_REPRESENTANTE\n"
     "   AND RO.SEQUENCIAL_REGIAO_VENDA IN (SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
     "                                       WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
     "R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE1", "CODIGO_REPRESENTANTE1", "Representante Inválido!",
     "Agente não Informado!"},
    {},
    // Customers of the agent's regions not yet assigned to it, excluded or not: the check takes the
    // same condition, so a pair is never doubled (an excluded one is reactivated on "Excluído").
    {"NumEdit4", "SpeedButton4", "Label4", entities::TDialogoPesquisa::PesquisaGlobal5,
     "SELECT /* PRG #4379 */ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ/CPF\"\n"
     "  FROM TAVRO_FIN.CLIENTE C\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN.CLIENTE_REPRESENTANTE CR\n"
     "                    WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\n"
     "   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
     "                                      WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     "                                        AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0)",
     "C.CODIGO_CLIENTE = :CODIGO_CLIENTE", "CODIGO_CLIENTE", "Cliente Inválido!", "Cliente não Informado!"},
};

// The refusals of step 1, in their order.
const TModo kObrigatorios[] = {Cliente, Regiao, Setor, Agente};

const char* const kTitulos[QuantosModos] = {"Região de Venda", "Setor de Entrega", "Agente", "Todos", "Cliente"};

// The customers a bulk mode assigns: not blocked (latest history row not 'B'), without an
// assignment to this agent, in one of its regions, narrowed to a region and a sector unless 0;
// deOutro: only those assigned (excluded or not) to the agent :CODIGO_REPRESENTANTE1.
QString SqlAtribuicao(bool deOutro)
{
    // A customer without block history gets ' ' from COALESCE and so counts as not blocked. A 0
    // filter compares the column with itself: with region 12 and sector 0 the conditions become
    // region = 12 and sector = sector, so only the region narrows. The %1 follows the closing
    // parenthesis of IN, where the EXISTS part joins as one more AND; without it the statement has
    // no :CODIGO_REPRESENTANTE1, which is why Atribui binds that one in the Agente mode only.
    return QStringLiteral(
               "SELECT /* PRG #4379 */ C.CODIGO_CLIENTE\n"
               "  FROM TAVRO_FIN.CLIENTE C\n"
               " WHERE COALESCE((SELECT H.TIPO FROM TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
               "                  WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
               "                  ORDER BY H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1), ' ') <> 'B'\n"
               "   AND NOT EXISTS (SELECT 1 FROM TAVRO_FIN.CLIENTE_REPRESENTANTE CR\n"
               "                    WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\n"
               "   AND C.SEQUENCIAL_REGIAO_VENDA IN (\n"
               "         SELECT RV.SEQUENCIAL_REGIAO_VENDA\n"
               "           FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
               "           JOIN TAVRO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
               "          WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
               "            AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0\n"
               "            AND RV.SEQUENCIAL_REGIAO_VENDA = CASE WHEN :REGIAO_VENDA = 0 THEN RV.SEQUENCIAL_REGIAO_VENDA\n"
               "                                                  ELSE :REGIAO_VENDA END\n"
               "            AND RV.SEQUENCIAL_SETOR_VENDA = CASE WHEN :SETOR_VENDA = 0 THEN RV.SEQUENCIAL_SETOR_VENDA\n"
               "                                                 ELSE :SETOR_VENDA END)%1\n"
               " ORDER BY C.CODIGO_CLIENTE")
        .arg(deOutro ? QStringLiteral("\n   AND EXISTS (SELECT 1 FROM TAVRO_FIN.CLIENTE_REPRESENTANTE CO\n"
                                      "                WHERE CO.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                                      "                  AND CO.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE1)")
                     : QString());
}

class TF_Entidade2_Representante_Adiciona_Cliente : public TDetail_Form {
public:
    explicit TF_Entidade2_Representante_Adiciona_Cliente(QWidget* owner) : TDetail_Form(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_Representante_Adiciona_Cliente"));
        SetCaption(QStringLiteral("Adiciona Cliente"));
        // Lets the form's FormKeyDown see F3 while an edit has the focus.
        SetKeyPreview(true);
        auto* grade = new QGridLayout;
        m_modos = new QButtonGroup(this);
        for (int m = 0; m < QuantosModos; ++m) {
            auto* radio = new QRadioButton(QString::fromUtf8(kTitulos[m]), this);
            radio->setObjectName(QStringLiteral("RadioButton%1").arg(m + 1));
            m_modos->addButton(radio, m);
            grade->addWidget(radio, m, 0);
            if (m == Todos)
                continue;
            const TModoValor& v = kValores[m];
            auto* edit = new TNumEdit(this);
            edit->setObjectName(QString::fromLatin1(v.edit));
            // The codes are whole numbers, shown without decimals or thousands separators.
            edit->SetDecimals(0);
            edit->SetShowSeparator(false);
            edit->setFixedWidth(90);
            // The mode is captured by value, as the loop variable is gone when the event fires.
            edit->OnExit = [this, m](QObject*) { Verifica(TModo(m)); };
            QToolButton* botao = entities::NovoBotao(this, v.botao, QStringLiteral("..."));
            ui::on(botao, &QToolButton::clicked, this, [this, m](bool) { Pesquisa(TModo(m)); });
            auto* rotulo = new QLabel(QStringLiteral("-"), this);
            rotulo->setObjectName(QString::fromLatin1(v.rotulo));
            grade->addWidget(edit, m, 1);
            grade->addWidget(botao, m, 2);
            grade->addWidget(rotulo, m, 3);
            grade->setColumnStretch(3, 1);
            m_edits[m] = edit;
            m_botoes[m] = botao;
            m_rotulos[m] = rotulo;
        }
        // One button is checked from the start and the group is exclusive, so checkedId() gives a
        // valid mode from here on.
        m_modos->button(Todos)->setChecked(true);
        // idClicked comes from clicks, not from setChecked, so the first state of the fields is
        // set by FormShow. Clicking the mode already chosen also fires it and clears the typed
        // value.
        ui::on(m_modos, &QButtonGroup::idClicked, this, [this](int) { AtivaCampos(); });
        FormLayout->addLayout(grade);
        FormLayout->addStretch(1);
        ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
        resize(520, 240);
    }

    void FormShow(QObject* sender) override
    {
        TDetail_Form::FormShow(sender);
        AtivaCampos();
    }

    void FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) override
    {
        if (key != Qt::Key_F3)
            return;
        for (int m = 0; m < QuantosModos; ++m)
            if (m_edits[m] && m_edits[m]->hasFocus() && m_botoes[m]->isEnabled()) {
                // Cleared before the click, so the key counts as handled when the picker starts.
                key = 0;
                m_botoes[m]->click();
            }
    }

    // Every value disabled, greyed, 0 and unnamed; then the chosen mode's enabled.
    void AtivaCampos()
    {
        const int escolhido = m_modos->checkedId();
        for (int m = 0; m < QuantosModos; ++m) {
            if (!m_edits[m])
                continue;
            const bool ativo = m == escolhido;
            TNumEdit* e = m_edits[m];
            QPalette cores = e->palette();
            // The colours are taken from the form's palette, not from the edit's, which an earlier
            // call may already have greyed.
            cores.setColor(QPalette::Base, palette().color(ativo ? QPalette::Base : QPalette::Button));
            e->setPalette(cores);
            // The chosen mode's value is reset too: going from region 12 to the sector mode leaves
            // both at 0.
            e->SetValue(0);
            e->setEnabled(ativo);
            m_rotulos[m]->setText(QStringLiteral("-"));
            m_botoes[m]->setEnabled(ativo);
        }
    }

    void B_OKClick(QObject*)
    {
        // The agent's code and the list to reopen both come from the agent screen, so nothing can
        // be done without it.
        if (!entities::representante::Aberta())
            throw Exception(QStringLiteral("A tela do agente não está aberta."));
        const TModo modo = TModo(m_modos->checkedId());
        // A 0 must stop here: SqlAtribuicao reads it as no filter, so an unfilled region would
        // assign the customers of all the agent's regions.
        for (TModo m : kObrigatorios)
            if (modo == m && m_edits[m]->Value() == 0) {
                MessageDlg(QString::fromUtf8(kValores[m].naoInformado), MsgKind::Information, kOK);
                m_edits[m]->setFocus();
                return;
            }
        // The tool bar takes no focus: a typed value is checked here too.
        if (m_edits[modo])
            Verifica(modo);
        // A failed check has already left through Abort, with nothing inserted. From here on some
        // rows may be committed before an error, so the list is reopened on that path too and the
        // exception goes on to the caller.
        try {
            Atribui(modo);
        } catch (...) {
            entities::representante::ReabreClientes();
            throw;
        }
        entities::representante::ReabreClientes();
        // Reached after success only; an exception leaves the modal result unset.
        SetModalResult(mrOk);
    }

private:
    double CodigoAgente() const { return entities::representante::CodigoRepresentante(); }
    // A mode without an edit or with a disabled one gives 0, the value that means no filter in
    // SqlAtribuicao. In the Agente mode region and sector are thus both 0.
    double Valor(TModo m) const { return m_edits[m] && m_edits[m]->isEnabled() ? m_edits[m]->Value() : 0; }

    void Pesquisa(TModo m)
    {
        const TModoValor& v = kValores[m];
        m_edits[m]->setFocus();
        entities::TPesquisaCodigo p;
        p.variante = v.variante;
        p.sql = QString::fromUtf8(v.pesquisa);
        // The first column is the code that comes back; the search starts on the second, the name.
        p.resultado = 1;
        p.palavra = v.variante == entities::TDialogoPesquisa::PesquisaGlobal5;
        p.coluna = 2;
        p.operador = 1;
        const QVariant escolhido =
            entities::AbrePesquisa(p, QVariantMap{{QStringLiteral("CODIGO_REPRESENTANTE"), CodigoAgente()}});
        // Nothing was chosen: the value and the name stay as they were.
        if (escolhido.isNull())
            return;
        m_edits[m]->SetValue(escolhido.toDouble());
        // The picker returns the code alone; the check fetches the name for the label.
        Verifica(m);
    }

    // The exit check: a value other than 0 must be one the picker offers; its name to the label.
    void Verifica(TModo m)
    {
        TNumEdit* e = m_edits[m];
        const TModoValor& v = kValores[m];
        // 0 means not filled in and passes without a query, so the user can leave the field;
        // B_OKClick is what refuses it.
        if (e->Value() == 0) {
            e->SetValue(0);
            return;
        }
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // For region 12 this is the picker's statement plus AND RR.SEQUENCIAL_REGIAO_VENDA = 12,
        // which returns a row only if the region belongs to the agent. A code that exists but that
        // the picker would not offer is refused as well.
        q.SQL().SetText(QString::fromUtf8(v.pesquisa) + QStringLiteral("\n   AND ") + QString::fromLatin1(v.condicao));
        q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoAgente());
        q.ParamByName(QString::fromLatin1(v.parametro)).SetAsFloat(e->Value());
        q.Open();
        if (q.IsEmpty()) {
            m_rotulos[m]->setText(QStringLiteral("-"));
            MessageDlg(QString::fromUtf8(v.invalido), MsgKind::Information, kOK);
            e->setFocus();
            // Abort raises an exception, so the caller stops too: on OK, Atribui is not reached.
            Abort();
        }
        // Fields counts from 0, so 1 is the name column.
        m_rotulos[m]->setText(q.Fields(1)->AsString());
    }

    // One assignment of the customer to the agent, committed with everything pending on the
    // connection.
    void InsereAtribuicao(double cliente)
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("INSERT /* PRG #4379 */ INTO TAVRO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE,\n"
                           "       CODIGO_CLIENTE, CODIGO_REPRESENTANTE)\n"
                           "VALUES (nextval('tavro_fin.sq_cliente_representante'), :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE)"));
        q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
        q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoAgente());
        q.ExecSQL();
        // Found by the name the query uses, so the commit goes to the connection that ran the
        // insert.
        TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        if (db->InTransaction())
            db->Commit();
    }

    void Atribui(TModo modo)
    {
        // Relies on the check B_OKClick has just made: the customer is in one of the agent's
        // regions and has no assignment to it yet.
        if (modo == Cliente) {
            InsereAtribuicao(Valor(Cliente));
            return;
        }
        TQuery clientes;
        clientes.SetDatabaseName(QStringLiteral("Data_Base"));
        clientes.SQL().SetText(SqlAtribuicao(modo == Agente));
        clientes.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoAgente());
        // Both filters are bound in every bulk mode, since the statement always names them; Valor
        // gives 0 for the one not in use.
        clientes.ParamByName(QStringLiteral("REGIAO_VENDA")).SetAsFloat(Valor(Regiao));
        clientes.ParamByName(QStringLiteral("SETOR_VENDA")).SetAsFloat(Valor(Setor));
        if (modo == Agente)
            clientes.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE1")).SetAsFloat(Valor(Agente));
        clientes.Open();
        // The codes are read in full and the query closed before the first insert, so no open
        // result spans the commits made after each row.
        QList<double> codigos;
        for (clientes.First(); !clientes.Eof(); clientes.Next())
            codigos << clientes.Fields(0)->AsFloat();
        clientes.Close();
        // If the third of the customers 10, 20 and 30 fails, 10 and 20 stay assigned; a second run
        // skips them through NOT EXISTS and starts at 30. An empty list inserts nothing and ends
        // as a success.
        for (double cliente : codigos)
            InsereAtribuicao(cliente);
    }

    QButtonGroup* m_modos = nullptr;
    TNumEdit* m_edits[QuantosModos] = {};
    QToolButton* m_botoes[QuantosModos] = {};
    QLabel* m_rotulos[QuantosModos] = {};
};

// Made by the agent screen for each use.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Representante_Adiciona_Cliente"),
                                        [](QWidget* owner) -> TForm* {
                                            return TForm::Create<TF_Entidade2_Representante_Adiciona_Cliente>(owner);
                                        });

}  // namespace
