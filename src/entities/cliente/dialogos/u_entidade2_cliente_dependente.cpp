// TF_Entidade2_Cliente_Dependente: one dependant of the customer; the CPF is verified when the
// installation asks for it.

#include "entities/cliente/cliente_aberto.h"
#include "entities/kit/dialogo_linha.h"
#include "entities/kit/lista.h"

#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/convert.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>

using namespace tavro::ui;

namespace {

// Edits one dependant of the open customer through the list's current row, bound to the controls
// by Fonte. Leaving the CPF field runs the check-digit test when the configuration asks for it.
// Saving goes through Grava, which remembers a lost connection in m_perdaAoGravar; B_SairClick and
// FormClose read that flag to decide how to leave and whether to repeat the error. FormShow clears
// it, so it lives for one show of the dialog. A close that goes through reloads the customer's
// list of dependants.
class TF_Entidade2_Cliente_Dependente : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Cliente_Dependente(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Dependente"));
        SetCaption(QStringLiteral("Detalhe Dependentes"));
        auto* nome = Edita("DBEdit1", "NOME", QStringLiteral("Nome"));
        Edita("DBEdit2", "RG", QStringLiteral("RG"));
        DBEdit3 = Edita("DBEdit3", "CPF", QStringLiteral("CPF"));
        auto* nascimento = new TDBDateEdit(this);
        nascimento->setObjectName(QStringLiteral("DBDateEdit1"));
        nascimento->SetDataSource(Fonte);
        nascimento->SetDataField(QStringLiteral("DATA_NASCIMENTO"));
        Formulario()->addRow(QStringLiteral("Data Nascimento"), nascimento);
        // Builds a radio group bound to one field. Captions and stored values are matched by
        // position, so both lists need the same length and order: choosing "Sobrinho(a)", sixth in
        // its list, stores "6".
        auto radio = [this](const char* nome, const char* campo, const char* titulo, QStringList itens, QStringList valores) {
            auto* r = new TDBRadioGroup(this);
            r->setObjectName(QString::fromLatin1(nome));
            r->setTitle(QString::fromUtf8(titulo));
            r->SetItems(itens);
            r->SetValues(valores);
            r->SetDataSource(Fonte);
            r->SetDataField(QString::fromLatin1(campo));
            FormLayout->addWidget(r);
        };
        radio("rgSexo", "SEXO", "Sexo", {QStringLiteral("Masculino"), QStringLiteral("Feminino")},
              {QStringLiteral("M"), QStringLiteral("F")});
        radio("rgParentesco", "GRAU_PARENTESCO", "Grau Parentesco",
              {QStringLiteral("Filho(a)"), QStringLiteral("Pais"), QStringLiteral("Irmão(a)"), QStringLiteral("Avós"),
               QStringLiteral("Neto(a)"), QStringLiteral("Sobrinho(a)"), QStringLiteral("Conjuge"), QStringLiteral("Outros")},
              {"1", "2", "3", "4", "5", "6", "7", "8"});
        radio("rgInativo", "INATIVO", "Situação", {QStringLiteral("Ativo"), QStringLiteral("Inativo")}, {"0", "1"});
        FirstTabField = nome;
        DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
        resize(460, 520);
    }

    TDBEdit* DBEdit3 = nullptr;

    // The published check-digit rule of the CPF (mod 11); repeated digits are no CPF.
    static bool CPFValido(const QString& texto)
    {
        // Punctuation is dropped first, so "123.456.789-09" and "12345678909" give the same
        // result.
        QString d;
        for (QChar c : texto)
            if (IsDigit(c))
                d += c;
        // The length is tested first because d[0] may only be read when there is a digit. Eleven
        // equal digits would pass the sums below, hence the separate refusal.
        if (d.size() != 11 || d.count(d[0]) == 11)
            return false;
        // Checks the tenth digit, then the eleventh, with weights falling from k + 1 to 2. For
        // 12345678909 the first sum is 210 and 2100 % 11 is 10, which counts as 0 and matches the
        // tenth digit; the second sum is 255 and 2550 % 11 is 9, matching the last.
        for (int k = 9; k <= 10; ++k) {
            int soma = 0;
            for (int i = 0; i < k; ++i)
                soma += d[i].digitValue() * (k + 1 - i);
            const int r = (soma * 10) % 11;
            if ((r == 10 ? 0 : r) != d[k].digitValue())
                return false;
        }
        return true;
    }

    void DBEdit3Exit()
    {
        // Any setting other than 1 turns the check off. A blank CPF is accepted even with the
        // check on.
        if (GetConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() != 1)
            return;
        const QString cpf = DBEdit3->text().trimmed();
        if (cpf.isEmpty() || CPFValido(cpf))
            return;
        MessageDlg(QStringLiteral("CPF inválido !"), MsgKind::Error, kOK);
        keepFocus(DBEdit3);
    }

    void FormShow(QObject* sender) override
    {
        // Cleared before the base shows the row, so a loss met in an earlier show does not change
        // how this one is left.
        m_perdaAoGravar = false;
        TDialogoLinha::FormShow(sender);
    }

    void Grava() override
    {
        try {
            TDialogoLinha::Grava();
        } catch (const EDatabaseError& e) {
            // The flag only goes from false to true here: a later save that fails for another
            // reason does not erase the loss. The error is rethrown, so the caller still sees the
            // save fail.
            m_perdaAoGravar = m_perdaAoGravar || !e.LostConnection().isEmpty();
            throw;
        }
    }

    void B_SairClick(QObject* sender) override
    {
        // A row in edit is saved. Once a save met a lost connection (the dialog stays with the row as
        // typed), Sair leaves as the window's close does: its question saves again, or "Não" gives
        // the change up.
        if (!MainTable || MainTable->State() != dsEdit || m_perdaAoGravar) {
            TDialogoLinha::B_SairClick(sender);
            return;
        }
        TDialogoLinha::B_GravaClick(sender);
    }

    void FormClose(QObject* sender, TCloseAction& action) override
    {
        TDialogoLinha::FormClose(sender, action);
        // caNone means the dialog stays open, so the list under it must not be reloaded yet.
        if (action == TCloseAction::caNone)
            return;
        TF_Entidade2_Cliente* cliente = tavro::entities::cliente::Tela();
        TQuery* lista = tavro::entities::cliente::Query(cliente, tavro::entities::cliente::TLista::Dependentes);
        if (!lista)
            return;
        try {
            tavro::entities::AbreLista(
                lista, "CODIGO_CLIENTE",
                tavro::entities::cliente::LinhaCliente(cliente)->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        } catch (const EDatabaseError& e) {
            // The loss a save of this show said is not said again on the way out.
            if (!m_perdaAoGravar || e.LostConnection().isEmpty())
                throw;
        }
    }

private:
    bool m_perdaAoGravar = false;  // a save of this show met a lost connection
};

const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Dependente"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Dependente>(owner);
});

}  // namespace
