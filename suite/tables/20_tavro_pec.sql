-- Schema tavro_pec: livestock properties, ranchers and livestock advisors.

-- A producer's rural property a note may be addressed to.
CREATE TABLE IF NOT EXISTS tavro_pec.propriedade_rural (
    id_propriedade_rural numeric(12) NOT NULL,
    CONSTRAINT pk_pec_propriedade_rural PRIMARY KEY (id_propriedade_rural)
);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS endereco varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS numero varchar(10);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);
-- The note's own rural property, by its name in the address box.
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS bairro varchar(60);

CREATE SEQUENCE IF NOT EXISTS tavro_pec.sq_pecuarista;
CREATE TABLE IF NOT EXISTS tavro_pec.pecuarista (
    id_pecuarista numeric(10) NOT NULL,
    id_entidade   numeric(10) CONSTRAINT fk_pecuarista_entidade REFERENCES tavro_ven.entidade (id_entidade),
    cpf_cnpj      varchar(20),
    CONSTRAINT pk_pecuarista PRIMARY KEY (id_pecuarista)
);
-- The rancher screen's row: the second CNPJ and where it is used, FUNRURAL, person type, the
-- social-security indicator and the reserved slaughter lots.
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS destaca_funrural numeric(1) DEFAULT 0;
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS possui_cnpj numeric(1) DEFAULT 0;
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS cnpj varchar(20);
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1);
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS previdencia_contribuicao varchar(1) DEFAULT '1';
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS nr_lote_inicial numeric(10);
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS nr_lote_final numeric(10);
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS utiliza_cnpj_sefaz numeric(1) DEFAULT 0;
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS incidencia_funrural varchar(1) DEFAULT 'R';
ALTER TABLE tavro_pec.pecuarista ADD COLUMN IF NOT EXISTS aliquota_funrural numeric(7,2) DEFAULT 0;

-- The social-security indicators of a rancher's acquisition (V_INDICADOR_AQUISICAO_PEC).
CREATE TABLE IF NOT EXISTS tavro_pec.indicador_aquisicao_pec (
    codigo    varchar(1) NOT NULL,
    descricao varchar(200),
    CONSTRAINT pk_indicador_aquisicao_pec PRIMARY KEY (codigo)
);
INSERT INTO tavro_pec.indicador_aquisicao_pec (codigo, descricao) VALUES
    ('1', 'AQUISIÇÃO DE PRODUTOR RURAL PESSOA FÍSICA OU SEGURADO ESPECIAL EM GERAL'),
    ('2', 'AQUISIÇÃO DE PRODUTOR RURAL PESSOA FÍSICA OU SEGURADO ESPECIAL POR ENTIDADE DO PAA'),
    ('3', 'AQUISIÇÃO DE PRODUTOR RURAL PESSOA JURÍDICA POR ENTIDADE DO PAA'),
    ('4', 'AQUISIÇÃO DE PRODUTOR RURAL PESSOA FÍSICA OU SEGURADO ESPECIAL - PRODUÇÃO ISENTA'),
    ('5', 'AQUISIÇÃO DE PRODUTOR RURAL PESSOA FÍSICA OU SEGURADO ESPECIAL POR ENTIDADE DO PAA - PRODUÇÃO ISENTA'),
    ('6', 'AQUISIÇÃO DE PRODUTOR RURAL PESSOA JURÍDICA POR ENTIDADE DO PAA - PRODUÇÃO ISENTA')
ON CONFLICT DO NOTHING;

-- The socio-environmental monitoring service's document types and results (SMGEO views).
CREATE TABLE IF NOT EXISTS tavro_pec.tipo_doc_pecuarista_smgeo (
    codigo    numeric(4) NOT NULL,
    descricao varchar(100),
    CONSTRAINT pk_tipo_doc_pecuarista_smgeo PRIMARY KEY (codigo)
);
INSERT INTO tavro_pec.tipo_doc_pecuarista_smgeo (codigo, descricao) VALUES
    (1, 'CERTIDÃO DE EMBARGOS IBAMA'), (2, 'CADASTRO AMBIENTAL RURAL'), (3, 'DECLARAÇÃO DE CONFORMIDADE'),
    (4, 'LICENÇA AMBIENTAL')
ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS tavro_pec.result_doc_pecuarista_smgeo (
    codigo    numeric(4) NOT NULL,
    descricao varchar(100),
    CONSTRAINT pk_result_doc_pecuarista_smgeo PRIMARY KEY (codigo)
);
INSERT INTO tavro_pec.result_doc_pecuarista_smgeo (codigo, descricao) VALUES
    (1, 'NADA CONSTA'), (2, 'CONSTA EMBARGO'), (3, 'EM ANÁLISE')
ON CONFLICT DO NOTHING;

-- The tax-suspension processes that apply to a rancher.
CREATE SEQUENCE IF NOT EXISTS tavro_pec.sq_pecuarista_proc_judicial;
CREATE TABLE IF NOT EXISTS tavro_pec.pecuarista_processo_judicial (
    id_pecuarista_proc_judicial numeric(10) NOT NULL,
    id_pecuarista               numeric(10) NOT NULL
        CONSTRAINT fk_pec_proc_judicial_pecuarista REFERENCES tavro_pec.pecuarista (id_pecuarista),
    id_reinf_processo           numeric(10) NOT NULL
        CONSTRAINT fk_pec_proc_judicial_processo REFERENCES tavro_fis.reinf_processo (id_reinf_processo),
    CONSTRAINT pk_pecuarista_processo_judicial PRIMARY KEY (id_pecuarista_proc_judicial)
);

-- The rancher's signature cards: one in force (no DATA_VIGENCIA), the file's bytes beside its name.
CREATE SEQUENCE IF NOT EXISTS tavro_pec.sq_pecuarista_assinatura;
CREATE TABLE IF NOT EXISTS tavro_pec.pecuarista_assinatura (
    id_pecuarista_assinatura  numeric(10) NOT NULL,
    id_pecuarista             numeric(10) NOT NULL
        CONSTRAINT fk_pec_assinatura_pecuarista REFERENCES tavro_pec.pecuarista (id_pecuarista),
    usuario                   varchar(30),
    data_inclusao             timestamp(0),
    data_vigencia             timestamp(0),
    cartao_assinatura_nome    varchar(255),
    cartao_assinatura_arquivo bytea,
    CONSTRAINT pk_pecuarista_assinatura PRIMARY KEY (id_pecuarista_assinatura)
);

-- The rancher's documents for the monitoring service; ID_INTEGRACAO and URL_RETORNO_NICEPLANET are
-- filled by the integration, a known document is hidden (EXCLUIDO 1), never deleted.
CREATE SEQUENCE IF NOT EXISTS tavro_pec.sq_pecuarista_documentos;
CREATE TABLE IF NOT EXISTS tavro_pec.pecuarista_documentos (
    id_pecuarista_documentos numeric(10) NOT NULL,
    id_pecuarista            numeric(10) NOT NULL
        CONSTRAINT fk_pec_documentos_pecuarista REFERENCES tavro_pec.pecuarista (id_pecuarista),
    descricao                varchar(255),
    tipo                     numeric(4),
    data_validade            timestamp(0),
    resultado                numeric(4),
    data_emissao_certidao    timestamp(0),
    excluido                 numeric(1) DEFAULT 0 NOT NULL,
    arquivo                  bytea,
    nome_arquivo             varchar(255),
    id_integracao            numeric(12),
    url_retorno_niceplanet   varchar(1000),
    CONSTRAINT pk_pecuarista_documentos PRIMARY KEY (id_pecuarista_documentos)
);

-- The advisors' commission types.
CREATE TABLE IF NOT EXISTS tavro_pec.tipo_comissao (
    id_tipo_comissao numeric(10) NOT NULL,
    descricao        varchar(60),
    CONSTRAINT pk_tipo_comissao PRIMARY KEY (id_tipo_comissao)
);

CREATE SEQUENCE IF NOT EXISTS tavro_pec.sq_assessor_pecuario;
CREATE TABLE IF NOT EXISTS tavro_pec.assessor_pecuario (
    id_assessor_pecuario numeric(10) NOT NULL,
    id_entidade          numeric(10) CONSTRAINT fk_assessor_entidade REFERENCES tavro_ven.entidade (id_entidade),
    id_tipo_comissao     numeric(10),
    CONSTRAINT pk_assessor_pecuario PRIMARY KEY (id_assessor_pecuario)
);
ALTER TABLE tavro_pec.assessor_pecuario ADD COLUMN IF NOT EXISTS id_tipo_fechamento_comissao numeric(10);
