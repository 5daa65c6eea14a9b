// The third party's portrait and signature ("Dados Pessoais") and its pictures ("Fotos"): JPEG
// images (a bitmap is stored converted; up to the files' limit) of the entity, shown two by two in
// a control grid, each read by its key, and opened with the desktop's viewer by a double click.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/anexo.h"
#include "entities/papeis/arquivos_pessoal.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QBuffer>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Runs a handler each time a tab is shown.
class TMostraAba : public QObject {
public:
    TMostraAba(QWidget* aba, std::function<void()> mostra) : QObject(aba), m_mostra(std::move(mostra))
    {
        aba->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            guard(watched, m_mostra);
        return false;
    }

private:
    std::function<void()> m_mostra;
};

// The picture as JPEG bytes: the stored bytes when they are one, else the shown picture encoded.
QByteArray ComoJpeg(const QByteArray& armazenado, const QImage& mostrada)
{
    if (armazenado.startsWith("\xFF\xD8\xFF"))
        return armazenado;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    mostrada.save(&buffer, "JPEG", 90);
    return jpeg;
}

}  // namespace

void TF_Entidade2_Terceiro::criaArquivos()
{
    // "Dados Pessoais": the portrait and the signature in the right-hand column, before its stretch.
    auto* coluna = static_cast<QBoxLayout*>(TabSheet4->layout()->itemAt(1)->layout());
    auto* foto = new QGroupBox(QStringLiteral(" Foto "), TabSheet4);
    foto->setObjectName(QStringLiteral("gbFoto"));
    auto* caixaFoto = new QVBoxLayout(foto);
    imgFoto = new TImage(foto);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setToolTip(QStringLiteral("Duplo click para selecionar a foto"));
    imgFoto->setFixedSize(120, 150);
    imgFoto->OnDblClick = [this](QObject* s) { imgFotoDblClick(s); };
    caixaFoto->addWidget(imgFoto, 0, Qt::AlignHCenter);
    auto* assinatura = new QGroupBox(QStringLiteral("Assinatura"), TabSheet4);
    assinatura->setObjectName(QStringLiteral("gbAssinatura"));
    auto* caixaAssinatura = new QVBoxLayout(assinatura);
    DBImage1 = new TDBImage(assinatura);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->SetDataSource(dsFuncionario);
    DBImage1->SetDataField(QStringLiteral("ASSINATURA"));
    entities::LigaAssinatura(qryFuncionario, DBImage1);
    DBImage1->SetProportional(true);
    DBImage1->setMinimumSize(160, 60);
    DBImage1->OnDblClick = [this](QObject* s) { DBImage1DblClick(s); };
    caixaAssinatura->addWidget(DBImage1);
    coluna->insertWidget(qMax(0, coluna->count() - 1), foto);
    coluna->insertWidget(qMax(0, coluna->count() - 1), assinatura);

    // "Fotos": the control grid and its buttons at the right.
    entities::CriaDadosArquivo(this, entities::TListaArquivos::Fotos, Q_Arquivo, Upd_Arquivo, DS_Arquivo);
    Q_Arquivo->AfterPost = [this](TDataSet* d) { Q_ArquivoAfterPost(d); };
    auto* caixa = new QHBoxLayout(TabSheet10);
    ctrlFotos = new TDBCtrlGrid(TabSheet10, 2, 2);
    ctrlFotos->setObjectName(QStringLiteral("ctrlFotos"));
    ctrlFotos->SetDataSource(DS_Arquivo);
    ctrlFotos->SetDataField(QStringLiteral("ARQUIVO"));
    for (int i = 0; i < ctrlFotos->PanelCount(); ++i) {
        TDBImage* imgFotos = ctrlFotos->Panel(i);
        imgFotos->SetProportional(true);
        // Copy and save only: the rows are never changed, so nothing else would be kept.
        imgFotos->SetEditorMenu(true);
        imgFotos->SetReadOnly(true);
    }
    // The list leaves the pictures out: each panel reads its row's picture by key (one past the
    // limit not at all, a message in its place), and the last page's worth is kept while the screen
    // is open.
    auto vistas = std::make_shared<QList<QPair<double, entities::ConteudoGuardado>>>();
    const int guardadas = ctrlFotos->PanelCount();
    auto porChave = [this, vistas, guardadas](int recNo) {
        const TField* chave = Q_Arquivo->FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"));
        if (recNo < 1 || recNo > Q_Arquivo->BufferedRows() || Q_Arquivo->RowIsNull(recNo, chave->Index()))
            return entities::ConteudoGuardado();
        const double id = Q_Arquivo->RowValue(recNo, chave->Index()).toDouble();
        for (const auto& [guardada, conteudo] : std::as_const(*vistas))
            if (guardada == id)
                return conteudo;
        const entities::ConteudoGuardado conteudo = entities::LeArquivo(id, entities::TUsoArquivo::Mostrado);
        vistas->append({id, conteudo});
        if (vistas->size() > guardadas)
            vistas->removeFirst();
        return conteudo;
    };
    for (int i = 0; i < ctrlFotos->PanelCount(); ++i) {
        TDBImage* painel = ctrlFotos->Panel(i);
        painel->SetBytesSource([painel, porChave](int recNo) {
            const entities::ConteudoGuardado conteudo = porChave(recNo);
            painel->SetMessage(conteudo.aviso);
            return conteudo.bytes;
        });
    }
    ctrlFotos->OnDblClick = [this](QObject* s) { imgFotosDblClick(s); };
    caixa->addWidget(ctrlFotos, 1);
    entities::BotoesArquivo(TabSheet10, caixa, B_AdicionaArquivo, B_ExcluiArquivo);
    ui::on(B_AdicionaArquivo, &QToolButton::clicked, this, [this](bool) { B_AdicionaArquivoClick(B_AdicionaArquivo); });
    ui::on(B_ExcluiArquivo, &QToolButton::clicked, this, [this](bool) { B_ExcluiArquivoClick(B_ExcluiArquivo); });
    new TMostraAba(TabSheet10, [this] { TabSheet10Show(); });
}

void TF_Entidade2_Terceiro::CarregaFoto()
{
    entities::MostraFoto(qryFuncionario, imgFoto);
}

void TF_Entidade2_Terceiro::imgFotoDblClick(QObject*)
{
    entities::TrocaFoto(
        qryFuncionario, [this] { return GravaDados(); }, imgFoto);
}

void TF_Entidade2_Terceiro::DBImage1DblClick(QObject*)
{
    entities::TrocaAssinatura(
        qryFuncionario, [this] { return GravaDados(); }, DBImage1);
}

void TF_Entidade2_Terceiro::B_AdicionaArquivoClick(QObject*)
{
    if (!B_AdicionaArquivo->isEnabled())
        return;
    entities::GaranteLinhaPapel(qryFuncionario, [this] { return GravaDados(); });
    if (!EmEdicao())
        qryFuncionario->Edit();
    const std::optional<QString> arquivo = OpenFileDialog(QStringLiteral("Abrir"), entities::kFiltroFotos);
    if (!arquivo)
        return;
    if (arquivo->trimmed().isEmpty()) {
        MessageDlg(QStringLiteral(" Arquivo inválido! "), MsgKind::Error, kOK);
        return;
    }
    if (!entities::TamanhoAceito(*arquivo))
        return;
    // Any failure drops the new row.
    try {
        if (!Q_Arquivo->Active())
            entities::ReabreArquivos(Q_Arquivo);
        Q_Arquivo->Insert();
        Q_Arquivo->FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_RH.SQ_FUNCIONARIO_ARQUIVO")));
        Q_Arquivo->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QFileInfo(*arquivo).fileName());
        Q_Arquivo->FieldByName(QStringLiteral("ID_FUNCIONARIO"))->SetAsFloat(entities::CodigoEntidadeAberta());
        Q_Arquivo->FieldByName(QStringLiteral("DATA_CRIACAO"))->SetAsDateTime(GetDataServidor());
        CarregaImagemBlob(Q_Arquivo, QStringLiteral("ARQUIVO"), *arquivo);
        Q_Arquivo->Post();
    } catch (const std::exception& e) {
        if (ConexaoPerdida(e)) {
            if (Q_Arquivo->State() == dsInsert)
                Q_Arquivo->Cancel();
            throw;
        }
        MessageDlg(QStringLiteral("Erro ao Carregar Arquivo!"), MsgKind::Error, kOK);
    }
    entities::ReabreArquivos(Q_Arquivo);
}

void TF_Entidade2_Terceiro::B_ExcluiArquivoClick(QObject*)
{
    entities::ExcluiArquivo(B_ExcluiArquivo, Q_Arquivo);
}

void TF_Entidade2_Terceiro::Q_ArquivoAfterPost(TDataSet*)
{
    entities::AplicaArquivo(Q_Arquivo);
}

void TF_Entidade2_Terceiro::TabSheet10Show()
{
    if (!Q_Arquivo->Active())
        entities::ReabreArquivos(Q_Arquivo);
}

void TF_Entidade2_Terceiro::imgFotosDblClick(QObject*)
{
    if (!Q_Arquivo->Active() || Q_Arquivo->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há foto a ser exbida, cadastre ao menos uma!"), MsgKind::Error, kOK);
        return;
    }
    TDBImage* mostrada = ctrlFotos->Panel(ctrlFotos->PanelIndex());
    // A picture stored past the limit was not read: its message says so.
    if (mostrada && mostrada->Empty() && !mostrada->Message().isEmpty())
        throw Exception(mostrada->Message());
    const QByteArray jpeg = ComoJpeg(mostrada ? mostrada->Bytes() : entities::ConteudoArquivoAtual(Q_Arquivo),
                                     mostrada ? mostrada->Picture() : QImage());
    const QString nome = Q_Arquivo->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (jpeg.isEmpty())
        throw Exception(QStringLiteral("A foto %1 não pode ser exibida.").arg(nome));
    // Written as the JPEG it is, whatever the stored name says (an unusable name is refused as such).
    const QString limpo = entities::NomeArquivoAnexo(nome);
    entities::AbreAnexo(limpo.isEmpty() ? nome : QFileInfo(limpo).completeBaseName() + QStringLiteral(".jpg"), jpeg,
                        {QStringLiteral("jpg")});
}
