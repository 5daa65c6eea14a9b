// TF_Entidade2_Funcionario_Referencias: one reference of the third party open on its screen, its
// controls bound to the screen's references; the save is the base dialog's.

#include "entities/kit/ligacoes.h"
#include "entities/registro_telas.h"
#include "entities/terceiro/terceiro_aberto.h"
#include "entities/kit/dialogo_linha.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>

using namespace tavro::ui;

namespace {

// The dialog has no dataset of its own: its controls share the data source of the references, so
// they show and change the row on which that source stands. The class only lays out controls and
// leaves opening and saving to TDialogoLinha.
class TF_Entidade2_Funcionario_Referencias : public TDialogoLinha<TF_DetailGrid5> {
public:
    explicit TF_Entidade2_Funcionario_Referencias(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_Entidade2_Funcionario_Referencias"));
        SetCaption(QStringLiteral("Detalhes da Referência"));
        // Fetched once and given to every control below, so the source has to be available before
        // the dialog is constructed.
        TDataSource* fonte = tavro::entities::terceiro::FonteReferencias();
        auto* pagina = new QWidget(this);
        auto* form = new QFormLayout(pagina);
        FormLayout->addWidget(pagina, 1);
        // The key is shown as text only and cannot be edited here.
        auto* codigo = new TDBText(pagina);
        codigo->setObjectName(QStringLiteral("DBText1"));
        codigo->SetDataSource(fonte);
        codigo->SetDataField(QStringLiteral("ID_FUNCIONARIO_REFERENCIA"));
        form->addRow(QStringLiteral("Código"), codigo);
        // Creates an upper-case edit on the shared source but leaves its placement to the caller,
        // since the name takes a whole row and the two phones share one. It captures by reference,
        // which is fine because it is used only inside this constructor.
        auto edita = [&](const char* nome, const char* campo) {
            auto* e = new TDBEdit(pagina);
            e->setObjectName(QString::fromLatin1(nome));
            e->SetDataSource(fonte);
            e->SetDataField(QString::fromLatin1(campo));
            e->SetCharCase(TEditCharCase::ecUpperCase);
            return e;
        };
        auto* nome = edita("DBEdit1", "NOME");
        form->addRow(QStringLiteral("Nome"), nome);
        auto* fones = new QHBoxLayout;
        fones->addWidget(edita("DBEdit2", "FONE1"));
        fones->addWidget(edita("DBEdit3", "FONE2"));
        form->addRow(QStringLiteral("Telefones"), fones);
        // The choices pair with the stored values by position: "Pessoal" writes "P" and
        // "Comercial" writes "C" to REFERENCIA.
        auto* tipo = tavro::entities::CriaGrupo(
            pagina, fonte, QStringLiteral("DBRadioGroup1"), QStringLiteral("Tipo de Referência"), QStringLiteral("REFERENCIA"),
            {QStringLiteral("Pessoal"), QStringLiteral("Comercial")}, {QStringLiteral("P"), QStringLiteral("C")});
        form->addRow(tipo);
        auto* observacao = new TDBMemo(pagina);
        observacao->setObjectName(QStringLiteral("DBMemo1"));
        observacao->SetDataSource(fonte);
        observacao->SetDataField(QStringLiteral("OBSERVACAO"));
        form->addRow(QStringLiteral("Observação"), observacao);
        // Entry starts at the name, as the key above it takes no input.
        FirstTabField = nome;
        resize(520, 360);
    }
};

// The constructor of this static object registers the dialog under its class name when the program
// starts. Whoever opens the dialog does so by that text, so it must change together with the
// callers.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Funcionario_Referencias"),
                                               [](QWidget* owner) -> TForm* {
                                                   // The function has no captures and creates a new
                                                   // dialog at each call, for the owner it is given.
                                                   return TForm::Create<TF_Entidade2_Funcionario_Referencias>(owner);
                                               });

}  // namespace
