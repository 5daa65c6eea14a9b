// TF_EntidadePecuaristaDocumentos: one document of the rancher screen's list, bound to the screen's
// dtsDocumentos: description, type and result over the monitoring service's lists, validity and
// emission dates, and the attached PDF stored by its own statement. The checks are the list's.

#include "entities/componentes.h"
#include "entities/pecuarista/pecuarista_aberto.h"
#include "entities/registro_telas.h"
#include "entities/kit/dialogo_linha.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The controls edit the current row of the data source passed in, while the PDF's bytes bypass
// that dataset and go straight to the table by an UPDATE keyed on ID_PECUARISTA_DOCUMENTOS.
class TF_EntidadePecuaristaDocumentos : public TDialogoLinha<TF_DetailGrid5> {
public:
    TF_EntidadePecuaristaDocumentos(QWidget* owner, TDataSource* documentos) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_EntidadePecuaristaDocumentos"));
        SetCaption(QStringLiteral("Documentos Pecuarista"));
        // The two lookup queries are only defined here and get opened in FormShow. Code and
        // description are joined under the name descricao, so code 3 with description X shows as
        // "3-X", and both lookups can use the same key and list column names.
        Q_Tipo = entities::NovaQuery(
            this, "Q_Tipo",
            QStringLiteral(
                "SELECT codigo , CONCAT(codigo, '-', descricao) descricao  FROM TAVRO_PEC.V_TIPO_DOC_PECUARISTA_SMGEO"));
        Q_Resultado = entities::NovaQuery(
            this, "Q_Resultado", QStringLiteral("SELECT V.CODIGO, V.DESCRICAO FROM TAVRO_PEC.V_RESULT_DOC_PECUARISTA_SMGEO V"));
        auto fonte = [this](TQuery* q, const char* nome) {
            auto* s = new TDataSource(this);
            s->setObjectName(QString::fromLatin1(nome));
            s->SetDataSet(q);
            return s;
        };
        auto* f = entities::FormularioDialogo();
        f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
        // Binds a control to one column of the documents source. The source is captured by value
        // and the control is returned, so a call can sit directly inside addRow.
        auto liga = [documentos](auto* c, const char* nome, const char* campo) { return LigaCampo(c, nome, documentos, campo); };
        // Adds a lookup on top of liga: the row stores CODIGO and the user sees DESCRICAO. It
        // captures locals by reference, so it must not be kept beyond the constructor.
        auto lista = [&](const char* nome, const char* campo, TDataSource* origem) {
            auto* c = liga(new TDBLookupComboBox(this), nome, campo);
            c->SetListSource(origem);
            c->SetKeyField(QStringLiteral("CODIGO"));
            c->SetListField(QStringLiteral("DESCRICAO"));
            return c;
        };
        f->addRow(QStringLiteral("Código"), liga(new TDBText(this), "DBText1", "ID_PECUARISTA_DOCUMENTOS"));
        auto* descricao = liga(new TDBEdit(this), "edtDescricao", "DESCRICAO");
        f->addRow(QStringLiteral("Descrição"), descricao);
        f->addRow(QStringLiteral("Tipo"), lista("cbTipo", "TIPO", fonte(Q_Tipo, "DS_Tipo")));
        f->addRow(QStringLiteral("Data Validade"), liga(new TDBDateEdit(this), "edtDataValidade", "DATA_VALIDADE"));
        f->addRow(QStringLiteral("Resultado"), lista("cbResultado", "RESULTADO", fonte(Q_Resultado, "DS_Resultado")));
        f->addRow(QStringLiteral("Data Emissão Certidão"),
                  liga(new TDBDateEdit(this), "edtDataEmissaoCertidao", "DATA_EMISSAO_CERTIDAO"));
        auto* arquivo = liga(new TDBEdit(this), "edtArquivo", "NOME_ARQUIVO");
        // The name cannot be typed; it changes through btnArquivoClick, which writes it together
        // with the bytes, so the two stay in step.
        arquivo->SetReadOnly(true);
        btnArquivo = entities::NovoBotao(this, "btnArquivo", QStringLiteral("..."), QStringLiteral("Anexar arquivo PDF"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(arquivo, 1);
        linha->addWidget(btnArquivo);
        f->addRow(QStringLiteral("Arquivo"), linha);
        FormLayout->addLayout(f);
        FormLayout->addStretch(1);
        FirstTabField = descricao;
        on(btnArquivo, &QToolButton::clicked, this, [this](bool) { btnArquivoClick(); });
        resize(480, 280);
    }

    void FormShow(QObject* sender) override
    {
        TDialogoLinha::FormShow(sender);
        // The dialog is made once with the rancher screen and shown many times, so closing and
        // reopening reads the types and results afresh at each show.
        for (TQuery* q : {Q_Tipo, Q_Resultado}) {
            q->Close();
            q->Open();
        }
    }

    // Attaches a PDF to the document: the document stored first, then the file by its own
    // statement, its name into the row.
    void btnArquivoClick()
    {
        // The PDF to attach.
        const std::optional<QString> escolhido = OpenFileDialog(QString(), QStringLiteral("Arquivos pdf (*.pdf)|*.pdf"));
        // A cancelled dialog, a blank name or a path that does not exist ends the click quietly,
        // with the row untouched.
        if (!escolhido || escolhido->trimmed().isEmpty() || !QFileInfo::exists(*escolhido))
            return;
        QFile arquivo(*escolhido);
        // A file that exists but cannot be opened raises here, before anything is posted.
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(*escolhido, arquivo.errorString()));
        // The whole file is read into memory before the first database step.
        const QByteArray bytes = arquivo.readAll();
        const QString nome = QFileInfo(*escolhido).fileName();
        // The UPDATE below finds its row by ID, and an UPDATE that matches no row changes nothing
        // and raises no error, so a new document has to be stored before it runs.
        if (MainTable->Editing())
            MainTable->Post();
        // Post ended the editing state; the row must be in edit again for NOME_ARQUIVO to be set
        // further down.
        MainTable->Edit();
        // Its bytes into the document row.
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("UPDATE TAVRO_PEC.PECUARISTA_DOCUMENTOS SET ARQUIVO = :ARQUIVO , NOME_ARQUIVO = :NOME_ARQUIVO  "
                           "  WHERE ID_PECUARISTA_DOCUMENTOS = :ID_PECUARISTA_DOCUMENTOS "));
        q.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(bytes);
        q.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
        q.ParamByName(QStringLiteral("ID_PECUARISTA_DOCUMENTOS"))
            .SetAsFloat(MainTable->FieldByName(QStringLiteral("ID_PECUARISTA_DOCUMENTOS"))->AsFloat());
        // If this raises, the lines after it do not run and the row in memory keeps its former
        // file name.
        q.ExecSQL();
        // The dataset does not see what the direct statement wrote, so the name is repeated in its
        // row for edtArquivo and the list to show.
        MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nome);
        MainTable->Post();
        // Leaves the row in edit, so the user can go on changing the other fields after attaching.
        MainTable->Edit();
    }

    TQuery* Q_Tipo = nullptr;
    TQuery* Q_Resultado = nullptr;
    QToolButton* btnArquivo = nullptr;
};

// Made by the rancher screen at its creation, bound to that screen's documents.
const entities::TRegistroTela inscricao(QStringLiteral("TF_EntidadePecuaristaDocumentos"), [](QWidget* owner) -> TForm* {
    // The source is looked up before the dialog is built, so an owner that is not a rancher screen
    // raises without a dialog being constructed.
    return TForm::Create<TF_EntidadePecuaristaDocumentos>(owner, entities::pecuarista::FonteDocumentos(owner));
});

}  // namespace
