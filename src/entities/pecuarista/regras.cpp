// The rancher row's rules: the new row's defaults, the document's label and masks by the entity's
// legal form and the company's country, the checks before a post (RUC, second CNPJ, reserved
// lots) and the FUNRURAL controls.

#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/verificacoes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/format/convert.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QPalette>

using namespace tavro;

namespace {

using Tela = TF_Entidade2_Pecuarista;

// A column of the configuration row as the detail screen holds it (Q_ConfigTavro).
QVariant Config(const char* coluna)
{
    TQuery* config = F_Entidade2_Detalhe->Q_ConfigTavro;
    // The open configuration row wins; GetConfiguracao answers when the query is closed or empty
    // or lacks the column. A column that is present but null is returned as null, without trying
    // the fallback. F_Entidade2_Detalhe is used unchecked, so the detail screen must exist, which
    // FormCreate makes sure of.
    TField* f = config->Active() && !config->IsEmpty() ? config->FindField(QString::fromLatin1(coluna)) : nullptr;
    return f ? f->Value() : GetConfiguracao(QString::fromLatin1(coluna));
}

// The company is abroad: its country is not 55.
bool Exterior()
{
    // A missing or non-numeric country converts to 0 and so counts as abroad.
    return Config("CODIGO_PAIS_EMPRESA").toInt() != 55;
}

// An empty number or one not above 0.
bool SemLote(const TField* f)
{
    return f->IsNull() || f->AsFloat() <= 0;
}

// The entity and its document, then the defaults of a new row.
const entities::TPadrao kPadroes[] = {
    {"ID_ENTIDADE", {}, "ID_ENTIDADE"},
    {"CPF_CNPJ", {}, "CPF_CNPJ"},
    {"DESTACA_FUNRURAL", 0},
    {"POSSUI_CNPJ", 0},
    {"UTILIZA_CNPJ_SEFAZ", 0},
    {"NR_LOTE_INICIAL", 0},
    {"NR_LOTE_FINAL", 0},
    {"ALIQUOTA_FUNRURAL", 0},
    {"INCIDENCIA_FUNRURAL", QStringLiteral("R")},
    {"PREVIDENCIA_CONTRIBUICAO", QStringLiteral("1")},
};

// The foreign taxpayer number's check digit, computed by the database: a number without digits has
// no check digit and is refused as a wrong one.
bool DigitoRucErrado(Tela& t)
{
    const QString documento = t.Campo("CPF_CNPJ")->AsString();
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4370*/ pkg_entidade.Pa_Calcular_Dv_11_A(tavro.so_numero(:numero)) digito FROM dual"));
    // Everything but the last character goes to the database, and the last character is the digit
    // to compare: for "1234567-9" the query receives "1234567-" and its result must be 9.
    q.ParamByName(QStringLiteral("numero")).SetAsString(documento.left(documento.size() - 1));
    q.Open();
    const TField* digito = q.FieldByName(QStringLiteral("DIGITO"));
    // An empty document gives a null character, which is not a digit, so it ends as a wrong
    // number; a null result from the database does too.
    const QChar ultimo = documento.isEmpty() ? QChar() : documento.back();
    return digito->IsNull() || !IsDigit(ultimo) || digito->AsInteger() != ultimo.digitValue();
}

// The second CNPJ, checked by the database; the placeholder document refuses it too.
bool CnpjInvalido(Tela& t)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual"));
    q.ParamByName(QStringLiteral("cnpj")).SetAsString(t.Campo("CNPJ")->AsString());
    q.Open();
    // Only the answer "N" counts as invalid; another value, or an empty one, passes this half. The
    // placeholder is looked for in CPF_CNPJ, the entity's own document, not in the second CNPJ.
    return q.FieldByName(QStringLiteral("valido"))->AsString() == QLatin1String("N") ||
           t.Campo("CPF_CNPJ")->AsString() == QLatin1String("99.999.999/9999-99");
}

}  // namespace

// Each group has a name, a condition that switches it on, and checks whose function returns true
// when the row must be refused, with the message to show. For the lots, 10 to 5 is refused by the
// order check while 10 to 10 passes it.
const std::vector<entities::TGrupoVerificacoes<Tela>>& TF_Entidade2_Pecuarista::Verificacoes()
{
    // Built once and shared by all instances of the screen, so the lambdas capture nothing and get
    // the screen as an argument.
    static const std::vector<entities::TGrupoVerificacoes<Tela>> v = {
        {"o número de contribuinte do exterior",
         [](Tela& t) {
             // Applies abroad only and where the configuration asks for it; the third item of
             // rgTipoPessoa (index 2) is exempt.
             return Exterior() && Config("VALIDA_RUC_REGISTRO_EXTERIOR").toInt() == 1 && t.rgTipoPessoa->ItemIndex() != 2;
         },
         {
             {"o dígito verificador do RUC", DigitoRucErrado, {ui::MsgKind::Information, "Dígito Verificador do RUC inválido! "}},
         }},
        {"o segundo CNPJ",
         [](Tela& t) {
             // Excludes the group above, as this one needs the company not to be abroad. It also
             // needs the row to declare a second CNPJ and the validation to be switched on.
             return !Exterior() && t.Campo("POSSUI_CNPJ")->AsInteger() == 1 &&
                    GetConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() == 1;
         },
         {
             {"o segundo CNPJ válido",
              CnpjInvalido,
              {ui::MsgKind::Warning, "CNPJ Inválido!", "DBEdit2", false, {}, false, "Atenção"}},
         }},
        {"os lotes de abate reservados",
         [](Tela&) { return GetConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS")).toInt() == 1; },
         {
             {"o lote inicial",
              [](Tela& t) { return SemLote(t.Campo("NR_LOTE_INICIAL")); },
              {ui::MsgKind::Information, "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "}},
             {"o lote final",
              [](Tela& t) { return SemLote(t.Campo("NR_LOTE_FINAL")); },
              {ui::MsgKind::Information, "Atenção! O campo Lote Final deve conter valor maior que Zero. "}},
             {"os lotes em ordem",
              [](Tela& t) { return t.Campo("NR_LOTE_FINAL")->AsFloat() < t.Campo("NR_LOTE_INICIAL")->AsFloat(); },
              {ui::MsgKind::Information, "Atenção! O Lote Inicial não pode ser maior que o Lote Final. "}},
         }},
    };
    return v;
}

void TF_Entidade2_Pecuarista::Q_PecuaristaAfterInsert(TDataSet*)
{
    // The key is drawn when the row is created, not when it is saved, so IdPecuarista has a value
    // before the first post. An abandoned insert leaves its number unused.
    Campo("ID_PECUARISTA")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_PEC.SQ_PECUARISTA")));
    // Both lots start at 0, which SemLote refuses: where reserved lots are configured, a new row
    // cannot pass the checks until they are filled in.
    entities::AplicaPadroes(Q_Pecuarista, kPadroes);
    const QString tipo = EntidadeDetalhe("TIPO_ENTIDADE").toString();
    // Only "J" is carried over from the entity; any other type, an empty one included, becomes
    // "F".
    Campo("TIPO_PESSOA")->SetAsString(tipo == QLatin1String("J") ? tipo : QStringLiteral("F"));
}

void TF_Entidade2_Pecuarista::Q_PecuaristaAfterOpen(TDataSet*)
{
    // Masks and formats belong to the fields, so they are set after each open. The label is a
    // control and must already exist, which holds because the constructor makes the controls
    // before FormCreate opens the query.
    TQuery mascaras;
    mascaras.SetDatabaseName(QStringLiteral("Data_Base"));
    mascaras.SQL().SetText(QStringLiteral("select /*PRG# 7348*/ mascara_cnpj, mascara_cpf from tavro.config_tavro"));
    mascaras.Open();
    const QString mascaraCnpj = mascaras.FieldByName(QStringLiteral("MASCARA_CNPJ"))->AsString();
    const QString mascaraCpf = mascaras.FieldByName(QStringLiteral("MASCARA_CPF"))->AsString();
    mascaras.Close();
    auto config = [](const char* coluna) { return Config(coluna).toString(); };
    // Falls back to the domestic name when the configured one is empty, so the label is not left
    // blank.
    auto ou = [](const QString& valor, const char* padrao) { return valor.isEmpty() ? QString::fromUtf8(padrao) : valor; };
    QString rotulo = QStringLiteral("NºDocumento");
    QString mascara;
    // Index 0 takes the company name and mask, index 1 the individual's. With another index, or
    // none chosen, the general label stays and the empty mask clears an earlier one.
    switch (F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex()) {
    case 0:
        rotulo = Exterior() ? ou(config("NOMENCLATURA_REGISTRO_EXTERIOR"), "CNPJ") : QStringLiteral("CNPJ");
        mascara = Exterior() ? config("EXTERIOR_MASCARA_PESSOA_JURID") : mascaraCnpj;
        break;
    case 1:
        rotulo = Exterior() ? ou(config("EXTERIOR_NOMENCLATURA_FISICA"), "CPF") : QStringLiteral("CPF");
        mascara = Exterior() ? config("EXTERIOR_MASCARA_PESSOA_FISICA") : mascaraCpf;
        break;
    default: break;
    }
    lblCPF_CNPJ->setText(rotulo);
    Campo("CPF_CNPJ")->SetEditMask(mascara);
    // The second CNPJ keeps the domestic mask even when the company is abroad.
    Campo("CNPJ")->SetEditMask(mascaraCnpj);
    Campo("ALIQUOTA_FUNRURAL")->SetDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Pecuarista::Q_PecuaristaBeforePost(TDataSet*)
{
    entities::Verifica<Tela>(*this, Verificacoes());
}

void TF_Entidade2_Pecuarista::DBCheckBox1Click(QObject*)
{
    habilitaFunrural(DBCheckBox1->Checked());
}

void TF_Entidade2_Pecuarista::cxDBRGpFunruralClick(QObject*)
{
    // The check box state is passed, not the chosen incidence, because habilitaFunrural reads the
    // incidence itself.
    habilitaFunrural(DBCheckBox1->Checked());
}

void TF_Entidade2_Pecuarista::habilitaFunrural(bool status)
{
    // Enables or greys the rate box. The colour comes from the screen's palette, as the box's own
    // Base may already hold the grey of an earlier call.
    auto taxa = [this](bool habilita) {
        edtAliquotaFunrural->setEnabled(habilita);
        QPalette p = edtAliquotaFunrural->palette();
        p.setColor(QPalette::Base, palette().color(habilita ? QPalette::Base : QPalette::Button));
        edtAliquotaFunrural->setPalette(p);
    };
    // Resets the rate to 0 and the incidence to "R", but only while the row is being edited, so a
    // call in another state changes the controls and not the data.
    auto zera = [this] {
        if (!EmEdicao())
            return;
        Campo("ALIQUOTA_FUNRURAL")->SetAsInteger(0);
        Campo("INCIDENCIA_FUNRURAL")->SetAsString(QStringLiteral("R"));
    };
    cxDBRGpFunrural->SetReadOnly(!status);
    taxa(status);
    if (!status)
        zera();
    // This test runs last and so decides the rate box: with item 0 the rate is zeroed and locked
    // even when status is true, and with another item the box is enabled.
    if (cxDBRGpFunrural->ItemIndex() != 0) {
        taxa(true);
    } else {
        zera();
        taxa(false);
    }
}
