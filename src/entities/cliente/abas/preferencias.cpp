// The switches of the customer row that enable or reset other fields (fixed due days, PIS/COFINS
// benefit, ICMS-ST anticipation, expedition file by e-mail), and where the activity, certificate,
// contact and point-of-sale parts join the screen's creation and show steps.

#include "entities/cliente/u_entidade2_cliente.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Palette roles, not fixed colours, so the layout field follows the active theme;
// HabilitaLayoutExpedicao switches between this one and kCorBotao.
const QString kCorJanela = QStringLiteral("background-color: palette(base);");
const QString kCorBotao = QStringLiteral("background-color: palette(button);");

}  // namespace

// Builds the parts that hang on existing pages, then moves the fixed-due-day controls into a group
// of their own. ligaPreferencias comes last because the handlers it connects look up grbDiasFixos
// and rdgDiasSemana by name, and both are made here.
void TF_Entidade2_Cliente::criaAbasComplementares()
{
    // The page is found by its caption, so a change to that caption must be matched here. With
    // several matches the last one wins.
    for (int i = 0; i < PageControlPreferencias->PageCount(); ++i)
        if (PageControlPreferencias->Page(i)->Caption() == QLatin1String("CNAE"))
            TabSheet6 = PageControlPreferencias->Page(i);
    TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    criaCNAE(TabSheet6);
    criaCND(tabCND);
    criaContatos(TabContatoCliente);
    criaPropriedades(TabPropriedade);
    criaSecoes(TabSecoes);

    // The fixed due days: the kind, the days of the month and the weekdays in their group.
    auto* dias = Controle(QStringLiteral("chkDiasFixos"))->parentWidget();
    // Relies on the first item of the parent's layout being a form layout that holds both rows
    // taken out below.
    auto* diasForm = qobject_cast<QFormLayout*>(dias->layout()->itemAt(0)->layout());
    auto* grupo = new QGroupBox(dias);
    grupo->setObjectName(QStringLiteral("grbDiasFixos"));
    auto* f = new QFormLayout(grupo);
    QWidget* tipoMes = Controle(QStringLiteral("rdgTipoMes"));
    QWidget* diasPermitidos = Controle(QStringLiteral("edtDiasPermitidos"));
    // takeRow removes the row without deleting its widgets and hands the layout items to the
    // caller. Deleting those items frees only the wrappers; the controls live on and are placed
    // again below.
    const QFormLayout::TakeRowResult tipo = diasForm->takeRow(tipoMes);
    delete tipo.labelItem;
    delete tipo.fieldItem;
    const QFormLayout::TakeRowResult permitidos = diasForm->takeRow(diasPermitidos);
    // The label widget must be fetched before its layout item is deleted, as the item is the way
    // to reach it.
    QWidget* rotulo = permitidos.labelItem ? permitidos.labelItem->widget() : nullptr;
    delete permitidos.labelItem;
    delete permitidos.fieldItem;
    // As children of grupo the controls follow its enabled state, so chkDiasFixosClick can switch
    // them all through the group.
    tipoMes->setParent(grupo);
    diasPermitidos->setParent(grupo);
    f->addRow(tipoMes);
    // A row that had no label is added back spanning both columns.
    if (rotulo) {
        rotulo->setParent(grupo);
        f->addRow(rotulo, diasPermitidos);
    } else {
        f->addRow(diasPermitidos);
    }
    auto* semana = new TDBCheckGroup(grupo);
    semana->setObjectName(QStringLiteral("rdgDiasSemana"));
    semana->SetItems({QStringLiteral("Dom"), QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
                      QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sab")});
    semana->SetDataSource(dsCliente);
    semana->SetDataField(QStringLiteral("DIAS_SEMANA_PERMITIDOS"));
    f->addRow(semana);
    diasForm->addRow(grupo);
    ligaPreferencias();
}

// Controls are looked up by object name and the cast result is used at once, so each must already
// exist with the expected class. A renamed or replaced control has to be changed here too.
void TF_Entidade2_Cliente::ligaPreferencias()
{
    auto marca = [this](const char* nome) { return qobject_cast<TDBCheckBox*>(Controle(QString::fromLatin1(nome))); };
    marca("chkDiasFixos")->OnClick = [this](QObject* s) { chkDiasFixosClick(s); };
    qobject_cast<TDBRadioGroup*>(Controle(QStringLiteral("rdgTipoMes")))->OnClick = [this](QObject* s) { rdgTipoMesClick(s); };
    // The key arrives by reference, which lets the handler replace it.
    qobject_cast<TDBEdit*>(Controle(QStringLiteral("edtDiasPermitidos")))->OnKeyPress = [this](QObject* s, QChar& k) {
        edtDiasPermitidosKeyPress(s, k);
    };
    marca("DBCheckBox7")->OnClick = [this](QObject* s) { DBCheckBox7Click(s); };
    // Both boxes share one handler, since it reads the two states itself and ignores the sender.
    marca("DBCheckBox8")->OnClick = [this](QObject* s) { DBCheckBox7Click(s); };
    marca("DBCkB_Calcula_Icmsst_Antecipado")->OnClick = [this](QObject* s) { DBCkB_Calcula_Icmsst_AntecipadoClick(s); };
    marca("DBCHK_enviaemail")->OnClick = [this](QObject* s) { DBCHK_enviaemailClick(s); };
    TDBCheckBox* pdv = marca("cbExportarParaModuloPDV");
    pdv->OnEditing = [this] { return permiteDesabilitarECF(); };
    pdv->OnClick = [this](QObject* s) { cbExportarParaModuloPDVClick(s); };
}

// Reloads the lists for the current customer row, then sets the dependent controls from the row's
// values. It has to run after criaAbasComplementares, which makes the lists and the due-day group.
void TF_Entidade2_Cliente::MostraAbasComplementares()
{
    CNAEs.Query->Close();
    CNAEs.Query->Open();
    AbreLista(CNDs.Query);
    Secoes.Query->Close();
    // The query is closed before its parameter changes, so that Open fetches the rows of the new
    // customer.
    Secoes.Query->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Secoes.Query->Open();
    Contatos.Query->Close();
    Contatos.Query->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Contatos.Query->Open();
    // Properties belong to the entity, not to the customer code, hence the other key. With the tab
    // hidden the list is not reloaded.
    if (TabPropriedade->TabVisible()) {
        Propriedades.Query->Close();
        Propriedades.Query->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(EntidadeDetalhe("ID_ENTIDADE").toDouble());
        Propriedades.Query->Open();
    }
    // A row still being inserted counts as not exported, whatever its field holds.
    habilitaDesabilitaECF(qryCliente->State() != dsInsert && Campo("EXPORTAR_MODULO_PDV")->AsInteger() == 1);
    chkDiasFixosClick(nullptr);
    HabilitaLayoutExpedicao(Campo("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")->AsInteger() == 1);
    // Sets the state directly rather than through the click handler, which may put the row into
    // edit and overwrite the reason merely by showing it.
    Controle(QStringLiteral("RdG_MotivoAntecipacaoICMSST"))->setEnabled(Campo("CALCULA_ICMSST_ANTECIPADO")->AsInteger() == 1);
}

void TF_Entidade2_Cliente::chkDiasFixosClick(QObject*)
{
    Controle(QStringLiteral("grbDiasFixos"))
        ->setEnabled(qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("chkDiasFixos")))->isChecked());
    // The kind still decides which child is enabled on its own; Qt keeps that setting while the
    // group is off and applies it once the group is on again.
    rdgTipoMesClick(nullptr);
}

void TF_Entidade2_Cliente::rdgTipoMesClick(QObject*)
{
    auto* tipo = qobject_cast<TDBRadioGroup*>(Controle(QStringLiteral("rdgTipoMes")));
    // With no kind chosen the value is empty, so both inputs go off. "M" enables only the days of
    // the month, "S" only the weekdays.
    const QString valor = tipo->ItemIndex() < 0 ? QString() : tipo->Value();
    Controle(QStringLiteral("edtDiasPermitidos"))->setEnabled(valor == QLatin1String("M"));
    Controle(QStringLiteral("rdgDiasSemana"))->setEnabled(valor == QLatin1String("S"));
}

void TF_Entidade2_Cliente::edtDiasPermitidosKeyPress(QObject*, QChar& key)
{
    // Lets through digits, commas, backspace (8) and Enter (13). Typing "5,10" passes whole, while
    // a space or a hyphen becomes a null character.
    if (!IsDigit(key) && key != QLatin1Char(',') && key != QChar(8) && key != QChar(13))
        key = QChar();
}

void TF_Entidade2_Cliente::DBCheckBox7Click(QObject*)
{
    // Outside the tabSuframa page a click changes neither the rates nor the state of their edits.
    if (PageControl1->ActivePage() != tabSuframa)
        return;
    const bool algum = qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("DBCheckBox7")))->isChecked() ||
                       qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("DBCheckBox8")))->isChecked();
    if (!algum) {
        // The dataset must be in edit before a field changes; a row already being edited is left
        // in that state.
        if (!EmEdicao())
            qryCliente->Edit();
        Campo("ALIQUOTA_PIS")->Clear();
        Campo("ALIQUOTA_COFINS")->Clear();
    }
    Controle(QStringLiteral("DBNumEdit1"))->setEnabled(algum);
    Controle(QStringLiteral("DBNumEdit2"))->setEnabled(algum);
}

void TF_Entidade2_Cliente::DBCkB_Calcula_Icmsst_AntecipadoClick(QObject*)
{
    const bool marcado = qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("DBCkB_Calcula_Icmsst_Antecipado")))->isChecked();
    Controle(QStringLiteral("RdG_MotivoAntecipacaoICMSST"))->setEnabled(marcado);
    // A null reason stays null and does not open an edit. A filled one becomes 0 rather than null,
    // unlike the PIS and COFINS rates, which are cleared.
    if (!marcado && !Campo("MOTIVO_ICMSST_ANTECIPADO")->IsNull()) {
        if (!EmEdicao())
            qryCliente->Edit();
        Campo("MOTIVO_ICMSST_ANTECIPADO")->SetAsFloat(0);
    }
}

void TF_Entidade2_Cliente::DBCHK_enviaemailClick(QObject*)
{
    HabilitaLayoutExpedicao(qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("DBCHK_enviaemail")))->isChecked());
}

void TF_Entidade2_Cliente::HabilitaLayoutExpedicao(bool habilita)
{
    QWidget* layout = Controle(QStringLiteral("DBEdit_LayoutExpedicao"));
    layout->setStyleSheet(habilita ? kCorJanela : kCorBotao);
    layout->setEnabled(habilita);
    // The button copies the field's effective state, so it also stays off when a disabled parent
    // keeps the field off. A screen without this button is accepted.
    if (auto* botao = findChild<QToolButton*>(QStringLiteral("btn_LayoutExpedicao")))
        botao->setEnabled(layout->isEnabled());
}
