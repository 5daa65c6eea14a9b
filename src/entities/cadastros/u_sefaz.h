#pragma once
// TF_SEFAZ: the taxpayer-registry query through the company's invoice manager (HTTP GET with basic
// authentication), replies cached a day in TAVRO.CACHE_CADASTRO; a modal query with the choice of
// the registry's or the postal-code service's address, or a silent one that fills XMLCadastro.

#include "platform/ui/forms.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TF_CEP;

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

class TF_SEFAZ : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    TXMLCadastro XMLCadastro;

    virtual int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    virtual int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;
    static bool FindString(const QString& sSubString, const QString& sString);
    static QString GetValueTag(const QString& sTag, const QString& sXML);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    virtual void cxButton1Click(QObject* sender);
    virtual void b_confirmarClick(QObject* sender);
    virtual void cmbUFKeyPress(QObject* sender, QChar& key);

    QComboBox* cmbUF = nullptr;
    QLabel* LTipoDocumento = nullptr;
    QLineEdit* edDocumento = nullptr;
    QLabel* LProgresso = nullptr;
    QPushButton* cxButton1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    QLabel* L_cep = nullptr;
    QPushButton* b_confirmar = nullptr;

    // Read time-out of the manager's reply (12000 ms).
    static int ReadTimeoutMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes the dialog as its window's button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuscaXMLCadastro(const QString& documento, const QString& uf, TXMLCadastro& cadastro);
    void progresso(const QString& texto);
    QString cidadePorCodigo(const QString& reply, const QString& uf) const;

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;
};

// The text with HTML character references decoded (numeric and the usual named ones).
QString DecodificaEntidadesHtml(const QString& texto);
