// The rancher row's rules: the new row's defaults, the document's label and masks by the entity's
// legal form and the company's country, the checks before a post (RUC, second CNPJ, reserved
// lots) and the FUNRURAL controls.

#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QPalette>

using namespace tavro;

namespace {

TField* Campo(TQuery* q, const char* nome)
{
    return q->FieldByName(QString::fromLatin1(nome));
}

QVariant Entidade(const char* nome)
{
    return F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(nome))->Value();
}

// A column of the configuration row as the detail screen holds it (Q_ConfigTavro).
QVariant Config(const char* coluna)
{
    TQuery* config = F_Entidade2_Detalhe->Q_ConfigTavro;
    TField* f = config->Active() && !config->IsEmpty() ? config->FindField(QString::fromLatin1(coluna)) : nullptr;
    return f ? f->Value() : GetConfiguracao(QString::fromLatin1(coluna));
}

// The company is abroad: its country is not 55.
bool Exterior()
{
    return Config("CODIGO_PAIS_EMPRESA").toInt() != 55;
}

[[noreturn]] void Recusa(const QString& texto)
{
    ui::MessageDlg(texto, ui::MsgKind::Information, ui::kOK);
    Abort();
}

// An empty number or one not above 0.
bool SemLote(const TField* f)
{
    return f->IsNull() || f->AsFloat() <= 0;
}

}  // namespace

void TF_Entidade2_Pecuarista::Q_PecuaristaAfterInsert(TDataSet*)
{
    Campo(Q_Pecuarista, "ID_PECUARISTA")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_PEC.SQ_PECUARISTA")));
    Campo(Q_Pecuarista, "ID_ENTIDADE")->SetValue(Entidade("ID_ENTIDADE"));
    Campo(Q_Pecuarista, "CPF_CNPJ")->SetValue(Entidade("CPF_CNPJ"));
    for (const char* c : {"DESTACA_FUNRURAL", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ", "NR_LOTE_INICIAL", "NR_LOTE_FINAL",
                          "ALIQUOTA_FUNRURAL"})
        Campo(Q_Pecuarista, c)->SetAsInteger(0);
    Campo(Q_Pecuarista, "INCIDENCIA_FUNRURAL")->SetAsString(QStringLiteral("R"));
    Campo(Q_Pecuarista, "PREVIDENCIA_CONTRIBUICAO")->SetAsString(QStringLiteral("1"));
    const QString tipo = Entidade("TIPO_ENTIDADE").toString();
    Campo(Q_Pecuarista, "TIPO_PESSOA")->SetAsString(tipo == QLatin1String("J") ? tipo : QStringLiteral("F"));
}

void TF_Entidade2_Pecuarista::Q_PecuaristaAfterOpen(TDataSet*)
{
    TQuery mascaras;
    mascaras.SetDatabaseName(QStringLiteral("Data_Base"));
    mascaras.SQL().SetText(QStringLiteral("select /*PRG# 7348*/ mascara_cnpj, mascara_cpf from tavro.config_tavro"));
    mascaras.Open();
    const QString mascaraCnpj = mascaras.FieldByName(QStringLiteral("MASCARA_CNPJ"))->AsString();
    const QString mascaraCpf = mascaras.FieldByName(QStringLiteral("MASCARA_CPF"))->AsString();
    mascaras.Close();
    auto config = [](const char* coluna) { return Config(coluna).toString(); };
    auto ou = [](const QString& valor, const char* padrao) { return valor.isEmpty() ? QString::fromUtf8(padrao) : valor; };
    QString rotulo = QStringLiteral("NºDocumento");
    QString mascara;
    switch (F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex()) {
    case 0:
        rotulo = Exterior() ? ou(config("NOMENCLATURA_REGISTRO_EXTERIOR"), "CNPJ") : QStringLiteral("CNPJ");
        mascara = Exterior() ? config("EXTERIOR_MASCARA_PESSOA_JURID") : mascaraCnpj;
        break;
    case 1:
        rotulo = Exterior() ? ou(config("EXTERIOR_NOMENCLATURA_FISICA"), "CPF") : QStringLiteral("CPF");
        mascara = Exterior() ? config("EXTERIOR_MASCARA_PESSOA_FISICA") : mascaraCpf;
        break;
    default:
        break;
    }
    lblCPF_CNPJ->setText(rotulo);
    Campo(Q_Pecuarista, "CPF_CNPJ")->SetEditMask(mascara);
    Campo(Q_Pecuarista, "CNPJ")->SetEditMask(mascaraCnpj);
    Campo(Q_Pecuarista, "ALIQUOTA_FUNRURAL")->SetDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Pecuarista::Q_PecuaristaBeforePost(TDataSet*)
{
    const QString documento = Campo(Q_Pecuarista, "CPF_CNPJ")->AsString();
    // 1. the foreign taxpayer number's check digit, computed by the database
    if (Exterior()) {
        if (Config("VALIDA_RUC_REGISTRO_EXTERIOR").toInt() == 1 && rgTipoPessoa->ItemIndex() != 2) {
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral("SELECT /*PRG#4370*/ pkg_entidade.Pa_Calcular_Dv_11_A(tavro.so_numero(:numero)) digito FROM dual"));
            q.ParamByName(QStringLiteral("numero")).SetAsString(documento.left(documento.size() - 1));
            q.Open();
            // A number without digits has no check digit: refused as a wrong one.
            const TField* digito = q.FieldByName(QStringLiteral("DIGITO"));
            const QChar ultimo = documento.isEmpty() ? QChar() : documento.back();
            if (digito->IsNull() || !IsDigit(ultimo) || digito->AsInteger() != ultimo.digitValue())
                Recusa(QStringLiteral("Dígito Verificador do RUC inválido! "));
        }
    } else if (Campo(Q_Pecuarista, "POSSUI_CNPJ")->AsInteger() == 1 &&
               GetConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() == 1) {
        // 2. the second CNPJ
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual"));
        q.ParamByName(QStringLiteral("cnpj")).SetAsString(Campo(Q_Pecuarista, "CNPJ")->AsString());
        q.Open();
        if (q.FieldByName(QStringLiteral("valido"))->AsString() == QLatin1String("N") ||
            documento == QLatin1String("99.999.999/9999-99")) {
            ui::MessageBox(QStringLiteral("CNPJ Inválido!"), QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
            if (DBEdit2->isVisible() && DBEdit2->isEnabled())
                DBEdit2->setFocus();
            Abort();
        }
    }
    // 3. the reserved slaughter lots
    if (GetConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS")).toInt() == 1) {
        const TField* inicial = Campo(Q_Pecuarista, "NR_LOTE_INICIAL");
        const TField* final = Campo(Q_Pecuarista, "NR_LOTE_FINAL");
        if (SemLote(inicial))
            Recusa(QStringLiteral("Atenção! O campo Lote Inicial deve conter valor maior que Zero. "));
        if (SemLote(final))
            Recusa(QStringLiteral("Atenção! O campo Lote Final deve conter valor maior que Zero. "));
        if (final->AsFloat() < inicial->AsFloat())
            Recusa(QStringLiteral("Atenção! O Lote Inicial não pode ser maior que o Lote Final. "));
    }
}

void TF_Entidade2_Pecuarista::DBCheckBox1Click(QObject*)
{
    habilitaFunrural(DBCheckBox1->Checked());
}

void TF_Entidade2_Pecuarista::cxDBRGpFunruralClick(QObject*)
{
    habilitaFunrural(DBCheckBox1->Checked());
}

void TF_Entidade2_Pecuarista::habilitaFunrural(bool status)
{
    auto taxa = [this](bool habilita) {
        edtAliquotaFunrural->setEnabled(habilita);
        QPalette p = edtAliquotaFunrural->palette();
        p.setColor(QPalette::Base, palette().color(habilita ? QPalette::Base : QPalette::Button));
        edtAliquotaFunrural->setPalette(p);
    };
    auto zera = [this] {
        if (!EmEdicao())
            return;
        Campo(Q_Pecuarista, "ALIQUOTA_FUNRURAL")->SetAsInteger(0);
        Campo(Q_Pecuarista, "INCIDENCIA_FUNRURAL")->SetAsString(QStringLiteral("R"));
    };
    cxDBRGpFunrural->SetReadOnly(!status);
    taxa(status);
    if (!status)
        zera();
    if (cxDBRGpFunrural->ItemIndex() != 0) {
        taxa(true);
    } else {
        zera();
        taxa(false);
    }
}
