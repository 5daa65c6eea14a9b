// TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia: one credit occurrence of the customer with at
// most one attached file, stored as bytes and, when it holds no NUL byte, as text.

#include "entities/kit/dialogo_linha.h"

#include "entities/anexo.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Edits one credit occurrence of the customer and attaches a file to it. Date, type and history
// are ordinary bound fields of the row, while the file's contents go to the table by a separate
// UPDATE keyed by the occurrence's number. For that reason btnArquivoClick saves the row before it
// asks for a file, and afterwards copies only the file name back into the row. The attach button
// opens enabled only for a row without a file name, and B_NovoClick enables it again for a new
// row.
class TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"));
        SetCaption(QStringLiteral("Detalhes Ocorrência"));
        dedtData = new TDBDateEdit(this);
        dedtData->setObjectName(QStringLiteral("dedtData"));
        dedtData->SetDataSource(Fonte);
        dedtData->SetDataField(QStringLiteral("DATA"));
        Formulario()->addRow(QStringLiteral("Data"), dedtData);
        rgTipoOcorrencia = new TDBRadioGroup(this);
        rgTipoOcorrencia->setObjectName(QStringLiteral("rgTipoOcorrencia"));
        rgTipoOcorrencia->setTitle(QStringLiteral("Tipo"));
        rgTipoOcorrencia->SetItems({QStringLiteral("Serasa"), QStringLiteral("SCI"), QStringLiteral("SPC"),
                                    QStringLiteral("Sefaz"), QStringLiteral("Outras")});
        // Values are matched to the captions above by position: "Sefaz", the fourth, is stored as
        // "Z".
        rgTipoOcorrencia->SetValues(
            {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("Z"), QStringLiteral("O")});
        rgTipoOcorrencia->SetDataSource(Fonte);
        rgTipoOcorrencia->SetDataField(QStringLiteral("TIPO_CONSULTA"));
        Formulario()->addRow(rgTipoOcorrencia);
        memHistorico = new TDBMemo(this);
        memHistorico->setObjectName(QStringLiteral("memHistorico"));
        memHistorico->SetDataSource(Fonte);
        memHistorico->SetDataField(QStringLiteral("HISTORICO"));
        Formulario()->addRow(QStringLiteral("Histórico"), memHistorico);
        QToolButton* botao = nullptr;
        edtArquivo = Edita("edtArquivo", "NOME_ARQUIVO", QStringLiteral("Arquivo"), &botao, "btnArquivo");
        // The name changes only through the attach button, so nobody can type a file name that has
        // no stored contents behind it.
        edtArquivo->SetReadOnly(true);
        btnArquivo = botao;
        btnArquivo->setText(QStringLiteral("&Anexar Arquivo"));
        btnArquivo->setToolButtonStyle(Qt::ToolButtonTextOnly);
        FirstTabField = dedtData;
        ui::on(btnArquivo, &QToolButton::clicked, this, [this](bool) { btnArquivoClick(); });
        resize(520, 380);
    }

    void FormShow(QObject* sender) override
    {
        TDialogoLinha::FormShow(sender);
        // Decided after the base has shown the row: a file name already present means the
        // occurrence has its attachment, and the button is off.
        btnArquivo->setEnabled(MainTable && MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->IsNull());
    }

    void B_NovoClick(QObject* sender) override
    {
        // A row still in edit is stored before Insert moves the dataset to a new one.
        if (EmEdicaoLinha())
            GravaItem();
        MainTable->Insert();
        btnArquivo->setEnabled(true);
        dedtData->SetReadOnly(false);
        rgTipoOcorrencia->SetReadOnly(false);
        memHistorico->SetReadOnly(false);
        // The base version is called by name, so this class's FormShow does not run again and the
        // button state set above stands.
        TDialogoLinha::FormShow(sender);
    }

    void btnArquivoClick()
    {
        // The method is public and may be called without a click, so the button's state is checked
        // here as well.
        if (!btnArquivo->isEnabled())
            return;
        // Saved first: a file is never attached to an occurrence that is not stored.
        GravaItem();
        QString nome;
        QByteArray bytes;
        // Giving up the choice of file leaves here; the occurrence saved just above stays saved.
        if (!entities::EscolheAnexo(nome, bytes))
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("UPDATE TAVRO_FIN.OCORRENCIA_CLIENTE SET\n"
                           "ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME_ARQUIVO,\n"
                           "ARQUIVO_OCORRENCIA = :ARQUIVO_OCORRENCIA \n"
                           "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE"));
        // The text copy only for a file PostgreSQL text can hold; the bytes always.
        q.ParamByName(QStringLiteral("ARQUIVO")).SetDataType(ftMemo);
        if (!bytes.contains('\0'))
            q.ParamByName(QStringLiteral("ARQUIVO")).SetAsString(QString::fromUtf8(bytes));
        q.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
        // This is the exact copy. The text in ARQUIVO has been decoded as UTF-8, which does not
        // preserve bytes that are not valid UTF-8.
        q.ParamByName(QStringLiteral("ARQUIVO_OCORRENCIA")).SetAsBlob(bytes);
        q.ParamByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
            .SetAsFloat(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))->AsFloat());
        q.ExecSQL();
        // The UPDATE did not pass through the dataset, so the row in memory still lacks the name;
        // it is put in edit to receive it and show it in edtArquivo.
        PoeEmEdicao();
        MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nome);
    }

    TDBDateEdit* dedtData = nullptr;
    TDBRadioGroup* rgTipoOcorrencia = nullptr;
    TDBMemo* memHistorico = nullptr;
    TDBEdit* edtArquivo = nullptr;
    QToolButton* btnArquivo = nullptr;
};

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"),
                                        [](QWidget* owner) -> TForm* {
                                            return TForm::Create<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia>(owner);
                                        });

}  // namespace
