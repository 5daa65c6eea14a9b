/*
 * Converts a requested value into a quantity of the chosen crop, and that quantity into hectares
 * and kilograms, with the arithmetic done in the database. Leaving the crop or the date runs
 * CalculaQuantidade, which ends in CalculaConversao; leaving the quantity runs only the second
 * step. The member valor is the exchange point with the caller: FormShow copies it into the edit
 * and B_OKClick copies it back. A caller must therefore set it before the dialog is shown.
 */
#include "entities/cliente/dialogos/u_simulador_credito.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/numedit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Simulador_Credito"),
                                        [](QWidget* owner) -> TForm* { return TForm::Create<TF_Simulador_Credito>(owner); });

// Builds a numeric edit with its decimals and lock; the results in hectares and kilograms are
// read-only because CalculaConversao alone fills them.
TNumEdit* numero(QWidget* pai, const char* nome, int decimais, bool somenteLeitura)
{
    auto* e = new TNumEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDecimals(decimais);
    e->setReadOnly(somenteLeitura);
    return e;
}

}  // namespace

TF_Simulador_Credito::TF_Simulador_Credito(QWidget* owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Simulador_Credito"));
    SetCaption(QStringLiteral("Simulador de Crédito"));
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);
    edValor = numero(this, "edValor", 2, false);
    edCultura = new TEdit(this);
    edCultura->setObjectName(QStringLiteral("edCultura"));
    // Whole numbers only, which lets cultura() convert the text directly. The edit is the
    // validator's parent and so frees it.
    edCultura->setValidator(new QIntValidator(0, 999999999, edCultura));
    SpeedButton1 = entities::NovoBotao(this, "SpeedButton1", QStringLiteral("..."));
    lbCultura = new QLabel(QStringLiteral("-"), this);
    lbCultura->setObjectName(QStringLiteral("lbCultura"));
    edDataBase = new QDateEdit(this);
    edDataBase->setObjectName(QStringLiteral("edDataBase"));
    edDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edDataBase->setCalendarPopup(true);
    edQuantidade = numero(this, "edQuantidade", 0, false);
    lbUnidade = new QLabel(this);
    lbUnidade->setObjectName(QStringLiteral("lbUnidade"));
    edQuantidadeHA = numero(this, "edQuantidadeHA", 0, true);
    edQuantidadeKG = numero(this, "edQuantidadeKG", 3, true);
    // A form row takes one field widget, so several controls are packed into a plain container
    // without margins, which keeps them aligned with the single ones.
    auto linha = [this](std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws)
            h->addWidget(x);
        return w;
    };
    f->addRow(QStringLiteral("Valor Solicitado"), edValor);
    f->addRow(QStringLiteral("Tipo Garantia"), linha({edCultura, SpeedButton1, lbCultura}));
    f->addRow(QStringLiteral("Data Base"), edDataBase);
    f->addRow(QStringLiteral("Quantidade"), linha({edQuantidade, lbUnidade}));
    // The empty label keeps the two converted figures in the field column, under the quantity they
    // come from.
    f->addRow(QString(), linha({edQuantidadeHA, new QLabel(QStringLiteral("HA"), this)}));
    f->addRow(QString(), linha({edQuantidadeKG, new QLabel(QStringLiteral("KG"), this)}));
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    edCultura->OnExit = [this](QObject* s) { edCulturaExit(s); };
    edCultura->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edCulturaKeyDown(s, k, m); };
    edQuantidade->OnExit = [this](QObject* s) { edQuantidadeExit(s); };
    ui::on(edDataBase, &QDateEdit::editingFinished, this, [this] { edDataBaseExit(edDataBase); });
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    resize(440, 260);
}

void TF_Simulador_Credito::FormShow(QObject* sender)
{
    TFilter::FormShow(sender);
    // Copied on every show, so a value typed earlier and not confirmed is replaced by the
    // member's.
    edValor->SetValue(valor);
    // The base date starts at the database server's day instead of the workstation's, and the user
    // can change it.
    edDataBase->setDate(GetDataServidor().date());
}

void TF_Simulador_Credito::B_OKClick(QObject*)
{
    // Stored before the modal result is set, so the caller finds the new number once ShowModal
    // returns. No other method here writes valor, which is why leaving without OK keeps the old
    // one.
    valor = edValor->Value();
    SetModalResult(mrOk);
}

double TF_Simulador_Credito::cultura() const
{
    // An empty or non-numeric text converts to 0. Both queries then search for code 0, and where
    // no crop has it they take their empty-result branch.
    return edCultura->text().trimmed().toDouble();
}

void TF_Simulador_Credito::edCulturaExit(QObject*)
{
    // A blank code skips the lookup and gives a null QVariant, whose text is empty, so the label
    // is cleared. The quantities are recalculated in either case, so they do not remain from the
    // previous crop.
    const QVariant nome = edCultura->text().trimmed().isEmpty()
                              ? QVariant()
                              : BuscaCampo(QStringLiteral("tavro_agr.cultura"), QStringLiteral("descricao"),
                                           QStringLiteral("codigo_cultura"), QString(), cultura());
    lbCultura->setText(nome.toString());
    CalculaQuantidade();
}

void TF_Simulador_Credito::edDataBaseExit(QObject*)
{
    CalculaQuantidade();
}

void TF_Simulador_Credito::edQuantidadeExit(QObject*)
{
    // Only the conversion runs here. CalculaQuantidade would replace the quantity just typed with
    // the one derived from the requested value.
    CalculaConversao();
}

void TF_Simulador_Credito::edCulturaKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 goes through the button's click, so keyboard and mouse share one path.
    if (key == Qt::Key_F3)
        SpeedButton1->click();
}

void TF_Simulador_Credito::SpeedButton1Click(QObject*)
{
    edCultura->setFocus();
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    entities::TLiberaTela libera{pesquisa};
    const QVariant codigo =
        pesquisa->Open(QStringLiteral("SELECT codigo_cultura \"Código\", descricao \"Descrição\" FROM tavro_agr.cultura"), 1, 2,
                       1, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    // Going through qint64 writes plain digits. Formatting the double directly would turn 1234567
    // into "1.23457e+06", which the integer validator does not accept.
    edCultura->setText(QString::number(qint64(codigo.toDouble())));
    // Setting the text does not leave the field, so the exit handler is called to fetch the name
    // and recalculate.
    edCulturaExit(edCultura);
}

void TF_Simulador_Credito::CalculaQuantidade()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT pkg_cpr.converte_valor_unidade(id_cultura,\n"
                       "                                      :valor,\n"
                       "                                      :data_base) quantidade,\n"
                       "       codigo_unidade_medida\n"
                       "  FROM tavro_agr.cultura\n"
                       " WHERE codigo_cultura = :codigo_cultura"));
    q.ParamByName(QStringLiteral("valor")).SetAsFloat(edValor->Value());
    // The day is sent as midnight, so no time of day takes part in the conversion.
    q.ParamByName(QStringLiteral("data_base")).SetAsDateTime(QDateTime(edDataBase->date(), QTime(0, 0)));
    q.ParamByName(QStringLiteral("codigo_cultura")).SetAsFloat(cultura());
    q.Open();
    // Without a crop for the code the quantity becomes 0 and the unit blank, instead of keeping
    // the figures of the crop before.
    edQuantidade->SetValue(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    lbUnidade->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString());
    // Filling the quantity from code is not an exit from its field, so the second step is started
    // here; hectares and kilograms would otherwise belong to the old quantity.
    CalculaConversao();
}

void TF_Simulador_Credito::CalculaConversao()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // For instance, a quantity of 1000 with an average yield of 60 per hectare gives 16.67,
    // rounded to 17 hectares, and a factor of 60 gives 60000 kilograms. The CASE returns 0 for a
    // yield of 0, which would otherwise be a division by zero. The :quantidade placeholder stands
    // twice but is set once by name.
    q.SQL().SetText(QStringLiteral(
        "SELECT ROUND(CASE WHEN media_produtividade_ha = 0 THEN 0 ELSE :quantidade / media_produtividade_ha END) Quantidade_HA,\n"
        "       (:quantidade * fator_conversao_kg) Quantidade_KG\n"
        "  FROM tavro_agr.cultura\n"
        " WHERE codigo_cultura = :codigo_cultura"));
    q.ParamByName(QStringLiteral("quantidade")).SetAsFloat(edQuantidade->Value());
    q.ParamByName(QStringLiteral("codigo_cultura")).SetAsFloat(cultura());
    q.Open();
    edQuantidadeHA->SetValue(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("QUANTIDADE_HA"))->AsFloat());
    edQuantidadeKG->SetValue(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("QUANTIDADE_KG"))->AsFloat());
}
