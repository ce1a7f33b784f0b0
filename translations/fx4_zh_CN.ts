<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="30027">
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message id="30320">
        <source>Mic</source>
        <translation>话筒</translation>
    </message>
    <message id="30321">
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message id="30325">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30326">
        <source>Echo</source>
        <translation>回声</translation>
    </message>
    <message id="30327">
        <source>Reverb</source>
        <translation>混响</translation>
    </message>
    <message id="30960">
        <source>Exciter</source>
        <translation>激励器</translation>
    </message>
    <message id="30961">
        <source>BBE</source>
        <translation>BBE</translation>
    </message>
    <message id="30322">
        <source>L/R</source>
        <translation>主声道</translation>
    </message>
    <message id="30323">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30324">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30328">
        <source>Mic and music</source>
        <translation>话筒和音乐</translation>
    </message>
    <message id="30330">
        <source>level</source>
        <translation>音量</translation>
    </message>
    <message id="30331">
        <source>limit</source>
        <translation>限幅器</translation>
    </message>
    <message id="30332">
        <source>delay</source>
        <translation>延时</translation>
    </message>
    <message id="30333">
        <source>left delay</source>
        <translation>左延时</translation>
    </message>
    <message id="30334">
        <source>right delay</source>
        <translation>右延时</translation>
    </message>
    <message id="30335">
        <source>balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30336">
        <source>music level</source>
        <translation>音乐音量</translation>
    </message>
    <message id="30337">
        <source>mic level</source>
        <translation>话筒音量</translation>
    </message>
    <message id="30338">
        <source>DVD level</source>
        <translation>DVD音量</translation>
    </message>
    <message id="30339">
        <source>BGM level</source>
        <translation>BGM音量</translation>
    </message>
    <message id="30340">
        <source>AGC</source>
        <translation>自动增益</translation>
    </message>
    <message id="30341">
        <source>mute</source>
        <translation>静音</translation>
    </message>
    <message id="30342">
        <source>phase invert</source>
        <translation>反相</translation>
    </message>
    <message id="30343">
        <source>gate</source>
        <translation>噪声门</translation>
    </message>
    <message id="30344">
        <source>effect</source>
        <translation>效果</translation>
    </message>
    <message id="30345">
        <source>input select</source>
        <translation>输入选择</translation>
    </message>
    <message id="30346">
        <source>feedback suppression</source>
        <oldsource>FBT</oldsource>
        <translation>反馈抑制</translation>
    </message>
    <message id="30349">
        <source>left repeat</source>
        <translation>左重复</translation>
    </message>
    <message id="30350">
        <source>right repeat</source>
        <translation>右重复</translation>
    </message>
    <message id="30351">
        <source>double</source>
        <translation>双重</translation>
    </message>
    <message id="30354">
        <source>pre-delay</source>
        <translation>预延时</translation>
    </message>
    <message id="30355">
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message id="30356">
        <source>exciter</source>
        <translation>激励</translation>
    </message>
    <message id="30357">
        <source>high cut</source>
        <translation>高切</translation>
    </message>
    <message id="30358">
        <source>low cut</source>
        <translation>低切</translation>
    </message>
    <message id="30360">
        <source>EQ band %1 frequency</source>
        <translation>均衡 第%1段 频率</translation>
    </message>
    <message id="30361">
        <source>EQ band %1 Q</source>
        <translation>均衡 第%1段 Q值</translation>
    </message>
    <message id="30362">
        <source>EQ band %1 gain</source>
        <translation>均衡 第%1段 增益</translation>
    </message>
    <message id="30363">
        <source>EQ band %1 type</source>
        <translation>均衡 第%1段 类型</translation>
    </message>
    <message id="30365">
        <source>high-pass frequency</source>
        <translation>高通 频率</translation>
    </message>
    <message id="30366">
        <source>high-pass type</source>
        <translation>高通 类型</translation>
    </message>
    <message id="30367">
        <source>low-pass frequency</source>
        <translation>低通 频率</translation>
    </message>
    <message id="30368">
        <source>low-pass type</source>
        <translation>低通 类型</translation>
    </message>
    <message id="30410">
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message id="30411">
        <source>mode</source>
        <translation>模式</translation>
    </message>
    <message id="30412">
        <source>low band frequency</source>
        <translation>低频频率</translation>
    </message>
    <message id="30413">
        <source>low band gain</source>
        <translation>低频增益</translation>
    </message>
    <message id="30414">
        <source>high band frequency</source>
        <translation>高频频率</translation>
    </message>
    <message id="30415">
        <source>high band gain</source>
        <translation>高频增益</translation>
    </message>
    <message id="30416">
        <source>switch</source>
        <translation>开关</translation>
    </message>
    <message id="30417">
        <source>peak frequency</source>
        <translation>峰值频率</translation>
    </message>
    <message id="30418">
        <source>peak gain</source>
        <translation>峰值增益</translation>
    </message>
    <message id="30419">
        <source>peak width</source>
        <translation>峰值带宽</translation>
    </message>
    <message id="30420">
        <source>shelf frequency</source>
        <translation>高架频率</translation>
    </message>
    <message id="30421">
        <source>shelf gain</source>
        <translation>高架增益</translation>
    </message>
    <message id="30422">
        <source>shelf width</source>
        <translation>高架带宽</translation>
    </message>
    <message id="30423">
        <source>spare mute bits</source>
        <translation>备用静音位</translation>
    </message>
    <message id="30380">
        <source>BYPASS</source>
        <translation>旁通</translation>
    </message>
    <message id="30381">
        <source>Butterworth -6dB</source>
        <translation>巴特沃斯 -6dB</translation>
    </message>
    <message id="30382">
        <source>Bessel -6dB</source>
        <translation>贝塞尔 -6dB</translation>
    </message>
    <message id="30383">
        <source>Butterworth -12dB</source>
        <translation>巴特沃斯 -12dB</translation>
    </message>
    <message id="30384">
        <source>Bessel -12dB</source>
        <translation>贝塞尔 -12dB</translation>
    </message>
    <message id="30385">
        <source>Linkwitz-Riley -12dB</source>
        <translation>林克维茨-瑞利 -12dB</translation>
    </message>
    <message id="30386">
        <source>Butterworth -18dB</source>
        <translation>巴特沃斯 -18dB</translation>
    </message>
    <message id="30387">
        <source>Bessel -18dB</source>
        <translation>贝塞尔 -18dB</translation>
    </message>
    <message id="30388">
        <source>Butterworth -24dB</source>
        <translation>巴特沃斯 -24dB</translation>
    </message>
    <message id="30389">
        <source>Bessel -24dB</source>
        <translation>贝塞尔 -24dB</translation>
    </message>
    <message id="30390">
        <source>Linkwitz-Riley -24dB</source>
        <translation>林克维茨-瑞利 -24dB</translation>
    </message>
    <message id="30391">
        <source>Peak</source>
        <translation>峰值</translation>
    </message>
    <message id="30392">
        <source>Low Shelf</source>
        <translation>低架</translation>
    </message>
    <message id="30393">
        <source>High Shelf</source>
        <translation>高架</translation>
    </message>
    <message id="30394">
        <source>Low Cut</source>
        <translation>低切</translation>
    </message>
    <message id="30395">
        <source>High Cut</source>
        <translation>高切</translation>
    </message>
    <message id="30438">
        <source>out of range</source>
        <translation>超出范围</translation>
    </message>
    <message id="30430">
        <source>on</source>
        <translation>开</translation>
    </message>
    <message id="30431">
        <source>off</source>
        <translation>关</translation>
    </message>
    <message id="30432">
        <source>inverted</source>
        <translation>反相</translation>
    </message>
    <message id="30433">
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message id="30434">
        <source>muted</source>
        <translation>静音</translation>
    </message>
    <message id="30435">
        <source>unmuted</source>
        <translation>未静音</translation>
    </message>
    <message id="30404">
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message id="30405">
        <source>Level %1</source>
        <translation>%1级</translation>
    </message>
    <message id="30406">
        <source>AUTO</source>
        <translation>自动</translation>
    </message>
    <message id="30254">
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message id="30255">
        <source>BGM</source>
        <translation>BGM</translation>
    </message>
    <message id="30437">
        <source>stereo</source>
        <translation>立体声</translation>
    </message>
    <message id="30436">
        <source>mono</source>
        <translation>单声道</translation>
    </message>
    <message id="30376">
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message id="30375">
        <source>%1 (%2 to %3)</source>
        <translation>%1（%2 至 %3）</translation>
    </message>
    <message id="30440">
        <source>No change</source>
        <translation>没有变化</translation>
    </message>
    <message id="30441">
        <source>%1 EQ band %2</source>
        <translation>%1 均衡 第%2段</translation>
    </message>
    <message id="30442">
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message id="30445">
        <source>, </source>
        <translation>、</translation>
    </message>
    <message id="30443">
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message id="30444">
        <source>%1: %2 parameters</source>
        <translation>%1：%2 个参数</translation>
    </message>
    <message id="30446">
        <source>%1 parameters</source>
        <translation>%1 个参数</translation>
    </message>
    <message id="30329">
        <source>Aux</source>
        <translation>辅助</translation>
    </message>
    <message id="30352">
        <source>mono</source>
        <translation>单声道</translation>
    </message>
    <message id="30353">
        <source>stereo</source>
        <translation>立体声</translation>
    </message>
    <message id="30370">
        <source>value</source>
        <translation>数值</translation>
    </message>
    <message id="30371">
        <source>%1 (%2 to %3); type a value in the box below and press Enter</source>
        <translation>%1（%2 至 %3）；可在下面的框中输入数值后按回车</translation>
    </message>
    <message id="30372">
        <source>On</source>
        <translation>开</translation>
    </message>
    <message id="30373">
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message id="30449">
        <source>Open %1</source>
        <translation>打开 %1</translation>
    </message>
    <message id="30447">
        <source>%1 from %2</source>
        <translation>%1（取自 %2）</translation>
    </message>
    <message id="30448">
        <source>%1 parameters from %2</source>
        <translation>%1 个参数（取自 %2）</translation>
    </message>
    <message id="30046">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30055">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30054">
        <source>   Limit</source>
        <translation>   限幅器</translation>
    </message>
    <message id="30059">
        <source>   Limit</source>
        <translation>   限幅器</translation>
    </message>
    <message id="30058">
        <source>FBT</source>
        <translation>反馈抑制</translation>
    </message>
    <message id="30053">
        <source>Gate</source>
        <translation>噪声门</translation>
    </message>
    <message id="30060">
        <source>Gate</source>
        <translation>噪声门</translation>
    </message>
    <message id="30083">
        <source>Inv</source>
        <translation>反相</translation>
    </message>
    <message id="30061">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30064">
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message id="30099">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30066">
        <source>Balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30067">
        <source>  Mic</source>
        <translation>  话筒</translation>
    </message>
    <message id="30068">
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message id="30070">
        <source>L Delay</source>
        <translation>左延时</translation>
    </message>
    <message id="30126">
        <source>R Delay</source>
        <translation>右延时</translation>
    </message>
    <message id="30024">
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message id="30096">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30071">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30072">
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message id="30074">
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message id="30075">
        <source>  Mic</source>
        <translation>  话筒</translation>
    </message>
    <message id="30078">
        <source>Level</source>
        <translation>音量</translation>
    </message>
    <message id="30081">
        <source>AGC</source>
        <translation>自动增益</translation>
    </message>
    <message id="30112">
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message id="30111">
        <source>Balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30086">
        <source>  Mic</source>
        <translation>  话筒</translation>
    </message>
    <message id="30087">
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message id="30034">
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message id="30028">
        <source>Mic&amp;&amp;Music</source>
        <translation>话筒和音乐</translation>
    </message>
    <message id="30116">
        <source>Mic</source>
        <translation>话筒</translation>
    </message>
    <message id="30117">
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message id="30118">
        <source>L/R</source>
        <translation>主声道</translation>
    </message>
    <message id="30119">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30121">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30122">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30240">
        <source>Echo</source>
        <translation>回声</translation>
    </message>
    <message id="30241">
        <source>Reverb</source>
        <translation>混响</translation>
    </message>
    <message id="30242">
        <source>RDly</source>
        <translation>右延时</translation>
    </message>
    <message id="30243">
        <source>RRep</source>
        <translation>右重复</translation>
    </message>
    <message id="30244">
        <source>Level</source>
        <translation>回声音量</translation>
    </message>
    <message id="30245">
        <source>Double</source>
        <translation>双重</translation>
    </message>
    <message id="30246">
        <source>Mono</source>
        <translation>单声道</translation>
    </message>
    <message id="30247">
        <source>Stereo</source>
        <translation>立体声</translation>
    </message>
    <message id="30248">
        <source>Level</source>
        <translation>混响音量</translation>
    </message>
    <message id="30249">
        <source>Pre Dly</source>
        <translation>预延时</translation>
    </message>
    <message id="30250">
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message id="30251">
        <source>Exciter</source>
        <translation>激励</translation>
    </message>
    <message id="30252">
        <source>Hi Cut</source>
        <translation>高切</translation>
    </message>
    <message id="30253">
        <source>Lo Cut</source>
        <translation>低切</translation>
    </message>
    <message id="30256">
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message id="30652">
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message id="30231">
        <source>LDly</source>
        <translation>左延时</translation>
    </message>
    <message id="30048">
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message id="30232">
        <source>LRep</source>
        <translation>左重复</translation>
    </message>
    <message id="30049">
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message id="30653">
        <source>Music BBE settings</source>
        <translation>音乐 BBE 设置</translation>
    </message>
    <message id="30654">
        <source>Mic exciter settings</source>
        <translation>话筒激励设置</translation>
    </message>
    <message id="30668">
        <source>%1 in metres</source>
        <translation>%1（米）</translation>
    </message>
    <message id="30015">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="30655">
        <source>FX4 Editor</source>
        <translation>FX4 编辑器</translation>
    </message>
    <message id="30674">
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message id="30676">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="30218">
        <source>Expert</source>
        <translation>专业箱参考值</translation>
    </message>
    <message id="30219">
        <source>Cantora</source>
        <translation>包房箱参考值</translation>
    </message>
    <message id="30202">
        <source>Low Frequency</source>
        <translation>低频频率</translation>
    </message>
    <message id="30203">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30204">
        <source>High Frequency</source>
        <translation>高频频率</translation>
    </message>
    <message id="30205">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30216">
        <source>ON</source>
        <translation>激励开</translation>
    </message>
    <message id="30217">
        <source>OFF</source>
        <translation>激励关</translation>
    </message>
    <message id="30224">
        <source>AUTO</source>
        <translation>自动状态</translation>
    </message>
    <message id="30225">
        <source>In Auto mode, BBE will turn off automatically when MIC has signal</source>
        <translation>自动状态下话筒打开时将自动关闭激励效果</translation>
    </message>
    <message id="30200">
        <source>BBE Setting</source>
        <translation>音乐激励设置</translation>
    </message>
    <message id="30670">
        <source>BBE peak Q</source>
        <translation>BBE 峰值 Q值</translation>
    </message>
    <message id="30669">
        <source>What AUTO does</source>
        <translation>自动状态说明</translation>
    </message>
    <message id="30906">
        <source>Compare with file</source>
        <translation>与文件比较</translation>
    </message>
    <message id="30907">
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message id="30908">
        <source>Current</source>
        <translation>当前</translation>
    </message>
    <message id="30909">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="30671">
        <source>Differences</source>
        <translation>差异</translation>
    </message>
    <message id="30910">
        <source>Apply selected</source>
        <translation>应用所选</translation>
    </message>
    <message id="30911">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="30912">
        <source>No differences</source>
        <translation>没有差异</translation>
    </message>
    <message id="30222">
        <source>Expert</source>
        <translation>专业箱参考值</translation>
    </message>
    <message id="30223">
        <source>Cantora</source>
        <translation>包房箱参考值</translation>
    </message>
    <message id="30210">
        <source>Low Frequency</source>
        <translation>低频频率</translation>
    </message>
    <message id="30211">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30212">
        <source>High Frequency</source>
        <translation>高频频率</translation>
    </message>
    <message id="30213">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30207">
        <source>Exciter Setting</source>
        <translation>话筒激励设置</translation>
    </message>
    <message id="30582">
        <source>MIC</source>
        <translation>话筒</translation>
    </message>
    <message id="30583">
        <source>IN L</source>
        <translation>输入左</translation>
    </message>
    <message id="30584">
        <source>IN R</source>
        <translation>输入右</translation>
    </message>
    <message id="30585">
        <source>OUT L</source>
        <translation>输出左</translation>
    </message>
    <message id="30586">
        <source>OUT R</source>
        <translation>输出右</translation>
    </message>
    <message id="30587">
        <source>CNT</source>
        <translation>中置</translation>
    </message>
    <message id="30588">
        <source>WOOF</source>
        <translation>超低音</translation>
    </message>
    <message id="30589">
        <source>AUX L</source>
        <translation>辅助左</translation>
    </message>
    <message id="30590">
        <source>AUX R</source>
        <translation>辅助右</translation>
    </message>
    <message id="30580">
        <source>Level Meter</source>
        <translation>电平表</translation>
    </message>
    <message id="30581">
        <source> Clip</source>
        <translation> 削波</translation>
    </message>
    <message id="30591">
        <source>The unit does not answer level requests; the display has stopped.</source>
        <translation>机器没有响应电平请求，显示已停止。</translation>
    </message>
    <message id="30592">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="30542">
        <source>UnLock</source>
        <translation>解锁</translation>
    </message>
    <message id="30543">
        <source>UnLock Password</source>
        <translation>解锁密码</translation>
    </message>
    <message id="30101">
        <source>Operation Lock</source>
        <translation>操作锁</translation>
    </message>
    <message id="30541">
        <source>Lock Password</source>
        <translation>锁定密码</translation>
    </message>
    <message id="30001">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="30002">
        <source>Open</source>
        <translation>打开PC的预设文件</translation>
    </message>
    <message id="30003">
        <source>Save</source>
        <translation>保存预设文件到PC</translation>
    </message>
    <message id="30004">
        <source>Upload</source>
        <translation>整机数据上传到PC</translation>
    </message>
    <message id="30005">
        <source>Download</source>
        <translation>由PC下传整机数据</translation>
    </message>
    <message id="30006">
        <source>Factory Default</source>
        <translation>机器恢复出厂设置</translation>
    </message>
    <message id="30007">
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message id="30008">
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message id="30009">
        <source>Status Bar</source>
        <translation>状态栏</translation>
    </message>
    <message id="30010">
        <source>Tool Bar</source>
        <translation>工具栏</translation>
    </message>
    <message id="30011">
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message id="30012">
        <source>COM Setup</source>
        <translation>串口设置</translation>
    </message>
    <message id="30014">
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message id="30098">
        <source>Status</source>
        <translation>工作状态</translation>
    </message>
    <message id="30102">
        <source>Level Display</source>
        <translation>电平显示</translation>
    </message>
    <message id="30970">
        <source>Network Setup</source>
        <translation>网络设置</translation>
    </message>
    <message id="30031">
        <source>Memorize</source>
        <translation>断电记忆</translation>
    </message>
    <message id="30032">
        <source>Forget</source>
        <translation>断电不记忆</translation>
    </message>
    <message id="30033">
        <source>U01</source>
        <translation>断电不记忆且开机默认U01</translation>
    </message>
    <message id="30022">
        <source>Store</source>
        <translation>存储</translation>
    </message>
    <message id="30023">
        <source>Recall</source>
        <translation>调用</translation>
    </message>
    <message id="30026">
        <source>Number</source>
        <translation>编号</translation>
    </message>
    <message id="30025">
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message id="30650">
        <source>Phaser</source>
        <translation>移相器</translation>
    </message>
    <message id="30651">
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message id="30108">
        <source>Gain</source>
        <translation>音量</translation>
    </message>
    <message id="30016">
        <source>Mic</source>
        <translation>话筒</translation>
    </message>
    <message id="30017">
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message id="30018">
        <source>L/R</source>
        <translation>主声道</translation>
    </message>
    <message id="30107">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30020">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30021">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30089">
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message id="30090">
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message id="30408">
        <source>OnLine</source>
        <translation>在线</translation>
    </message>
    <message id="30407">
        <source>OffLine</source>
        <translation>离线</translation>
    </message>
    <message id="30304">
        <source>%1 change(s) never confirmed by the unit.</source>
        <translation>有 %1 项修改未得到机器确认。</translation>
    </message>
    <message id="30306">
        <source>%1 already exists. Replace it?</source>
        <translation>%1 已存在，要替换吗？</translation>
    </message>
    <message id="30305">
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message id="30311">
        <source>Opened %1</source>
        <translation>已打开 %1</translation>
    </message>
    <message id="30313">
        <source>Preset files (*.prs)</source>
        <translation>预设文件 (*.prs)</translation>
    </message>
    <message id="30664">
        <source>Whole-unit files (*.unt)</source>
        <translation>整机数据文件 (*.unt)</translation>
    </message>
    <message id="30409">
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message id="30902">
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message id="30903">
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message id="30901">
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message id="30904">
        <source>Copy A to B</source>
        <translation>复制A到B</translation>
    </message>
    <message id="30905">
        <source>Copy B to A</source>
        <translation>复制B到A</translation>
    </message>
    <message id="30913">
        <source>Compare with file…</source>
        <translation>与文件比较…</translation>
    </message>
    <message id="30657">
        <source>Setting A</source>
        <translation>设置 A</translation>
    </message>
    <message id="30658">
        <source>Setting B</source>
        <translation>设置 B</translation>
    </message>
    <message id="30659">
        <source>%1: 1 command sent</source>
        <translation>%1：已发送 1 条命令</translation>
    </message>
    <message id="30660">
        <source>%1: %2 commands sent</source>
        <translation>%1：已发送 %2 条命令</translation>
    </message>
    <message id="30374">
        <source>Main window</source>
        <translation>主窗口</translation>
    </message>
    <message id="30662">
        <source>Pages</source>
        <translation>页面</translation>
    </message>
    <message id="30663">
        <source>Status bar message</source>
        <translation>状态栏信息</translation>
    </message>
    <message id="30665">
        <source>Preset load</source>
        <translation>加载预设</translation>
    </message>
    <message id="30303">
        <source>The connection to the unit on %1 was lost; the editor is off line.</source>
        <translation>与 %1 上机器的连接已断开，编辑器已离线。</translation>
    </message>
    <message id="30301">
        <source>On line: %1, &quot;%2&quot;, unit address %3</source>
        <translation>在线：%1，“%2”，机器地址 %3</translation>
    </message>
    <message id="30300">
        <source>Off line: changes stay in the editor; on connecting you choose whether the unit takes them.</source>
        <translation>离线：修改保留在编辑器中；连接时由您选择是否发送到机器。</translation>
    </message>
    <message id="30302">
        <source>Unit not answering…</source>
        <translation>机器没有响应…</translation>
    </message>
    <message id="30312">
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message id="30308">
        <source>%1: busy — another program is using it</source>
        <translation>%1：忙 — 另一个程序正在使用</translation>
    </message>
    <message id="30309">
        <source>%1: no such device</source>
        <translation>%1：没有这个设备</translation>
    </message>
    <message id="30307">
        <source>%1: permission denied — add the user to the dialout group</source>
        <translation>%1：没有权限 — 请把用户加入 dialout 组</translation>
    </message>
    <message id="30310">
        <source>Found &quot;%1&quot;, expected &quot;%2&quot;</source>
        <translation>找到“%1”，应为“%2”</translation>
    </message>
    <message id="30656">
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message id="30035">
        <source>Scanning</source>
        <translation>搜索</translation>
    </message>
    <message id="30036">
        <source>No Device found.</source>
        <translation>未发现USB硬件，确认进入演示模式。</translation>
    </message>
    <message id="30037">
        <source>Scanning</source>
        <translation>重新搜索</translation>
    </message>
    <message id="30038">
        <source>Exit</source>
        <translation>演示模式</translation>
    </message>
    <message id="30314">
        <source>Device Connecting</source>
        <translation>设备连接中</translation>
    </message>
    <message id="30672">
        <source>Serial ports</source>
        <translation>串口</translation>
    </message>
    <message id="30673">
        <source>Scan progress</source>
        <translation>搜索进度</translation>
    </message>
    <message id="30500">
        <source>IP Address : </source>
        <translation>IP地址：</translation>
    </message>
    <message id="30501">
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message id="30502">
        <source>Port : </source>
        <translation>端口：</translation>
    </message>
    <message id="30503">
        <source>TCP Port</source>
        <translation>TCP端口</translation>
    </message>
    <message id="30504">
        <source>Find units on the network (UDP %1)</source>
        <translation>在网络上查找机器（UDP %1）</translation>
    </message>
    <message id="30505">
        <source>Find units on the network</source>
        <translation>在网络上查找机器</translation>
    </message>
    <message id="30506">
        <source>Units found</source>
        <translation>找到的机器</translation>
    </message>
    <message id="30508">
        <source>Connect to the unit chosen</source>
        <translation>连接所选机器</translation>
    </message>
    <message id="30677">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="30509">
        <source>Cannot listen on UDP %1: %2</source>
        <translation>无法监听 UDP %1：%2</translation>
    </message>
    <message id="30511">
        <source>On line: disconnect before connecting to another unit.</source>
        <translation>在线：连接另一台机器前请先断开。</translation>
    </message>
    <message id="30510">
        <source>Listening on UDP %1.</source>
        <translation>正在监听 UDP %1。</translation>
    </message>
    <message id="30397">
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message id="30607">
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message id="30608">
        <source>Coefficient</source>
        <translation>系数</translation>
    </message>
    <message id="30605">
        <source>Phaser Setting</source>
        <translation>移相器设置</translation>
    </message>
    <message id="30609">
        <source>Bypass</source>
        <translation>旁通</translation>
    </message>
    <message id="30610">
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message id="30593">
        <source>Process</source>
        <translation>处理中</translation>
    </message>
    <message id="30594">
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message id="30524">
        <source>Recall Preset</source>
        <translation>调用预设</translation>
    </message>
    <message id="30601">
        <source>Early AP</source>
        <translation>早期全通</translation>
    </message>
    <message id="30602">
        <source>Tank AP</source>
        <translation>混响全通</translation>
    </message>
    <message id="30603">
        <source>Tank FF</source>
        <translation>混响前馈</translation>
    </message>
    <message id="30604">
        <source>Tank FB</source>
        <translation>混响反馈</translation>
    </message>
    <message id="30600">
        <source>Reverb Setting</source>
        <translation>混响设置</translation>
    </message>
    <message id="30520">
        <source>Preset Name</source>
        <translation>预设名称</translation>
    </message>
    <message id="30521">
        <source>Preset name</source>
        <translation>预设名称</translation>
    </message>
    <message id="30523">
        <source>Store Preset</source>
        <translation>存储预设</translation>
    </message>
    <message id="30666">
        <source>%1 up</source>
        <translation>%1 增加</translation>
    </message>
    <message id="30667">
        <source>%1 down</source>
        <translation>%1 减少</translation>
    </message>
    <message id="30396">
        <source>EQ</source>
        <translation>段</translation>
    </message>
    <message id="30398">
        <source>Q</source>
        <translation>Q值</translation>
    </message>
    <message id="30399">
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message id="30400">
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message id="30401">
        <source>ByPass</source>
        <translation>旁通</translation>
    </message>
    <message id="30369">
        <source>response</source>
        <translation>频率响应</translation>
    </message>
    <message id="30364">
        <source>EQ band %1 bypass</source>
        <translation>均衡 第%1段 旁通</translation>
    </message>
    <message id="30402">
        <source>High Pass</source>
        <translation>高通</translation>
    </message>
    <message id="30403">
        <source>Low Pass</source>
        <translation>低通</translation>
    </message>
    <message id="30620">
        <source>COM Port Error!!</source>
        <translation>串口错误！！</translation>
    </message>
    <message id="30621">
        <source>The Control Unit&apos;s Type is UnMatched!!</source>
        <translation>控制机器的型号不匹配！！</translation>
    </message>
    <message id="30622">
        <source>The Control Unit&apos;s Version is UnMatched!!</source>
        <translation>控制机器的版本不匹配！！</translation>
    </message>
    <message id="30623">
        <source>You Must Connect First !!</source>
        <translation>请先连接！！</translation>
    </message>
    <message id="30624">
        <source>No Saving Preset Exist!!</source>
        <translation>没有已存储的预设！！</translation>
    </message>
    <message id="30625">
        <source>Are you Sure to Reset Unit to Factory Default?</source>
        <translation>确定要把机器恢复出厂设置吗？</translation>
    </message>
    <message id="30626">
        <source>Uploading presets now, please wait...</source>
        <translation>正在上传预设，请稍候……</translation>
    </message>
    <message id="30627">
        <source>Downloading presets now, please wait...</source>
        <translation>正在下传预设，请稍候……</translation>
    </message>
    <message id="30628">
        <source>Password Error!!</source>
        <translation>密码错误！！</translation>
    </message>
    <message id="30629">
        <source>Check Time Out!</source>
        <translation>检查超时！</translation>
    </message>
    <message id="30630">
        <source> The unit type is unmatched!! </source>
        <translation>机器型号不匹配！！</translation>
    </message>
    <message id="30631">
        <source> The file can not be loaded all presets !! </source>
        <translation>文件不能载入全部预设！！</translation>
    </message>
    <message id="30632">
        <source> The file not match the machine !! </source>
        <translation>文件与机器不匹配！！</translation>
    </message>
    <message id="30522">
        <source>Preset Select</source>
        <translation>预设选择</translation>
    </message>
    <message id="30525">
        <source>Presets</source>
        <translation>预设列表</translation>
    </message>
    <message id="30526">
        <source> Number</source>
        <translation> 编号</translation>
    </message>
    <message id="30527">
        <source>         Name</source>
        <translation>         名称</translation>
    </message>
    <message id="30678">
        <source>equaliser</source>
        <translation>均衡器</translation>
    </message>
    <message id="30647">
        <source>%1 cannot be reached: no answer within the connection time.</source>
        <translation>无法连接到 %1：在连接时间内没有响应。</translation>
    </message>
    <message id="30642">
        <source>%1 refused the connection: nothing is listening on that port.</source>
        <translation>%1 拒绝连接：该端口上没有程序在监听。</translation>
    </message>
    <message id="30643">
        <source>%1: the host name is not known.</source>
        <translation>%1：未知的主机名。</translation>
    </message>
    <message id="30644">
        <source>The connection to %1 was closed by the other end.</source>
        <translation>与 %1 的连接已被对方关闭。</translation>
    </message>
    <message id="30645">
        <source>%1 cannot be reached: %2</source>
        <translation>无法连接到 %1：%2</translation>
    </message>
    <message id="30646">
        <source>The connection to %1 was lost: %2</source>
        <translation>与 %1 的连接已断开：%2</translation>
    </message>
    <message id="30633">
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message id="30634">
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message id="30635">
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message id="30612">
        <source>Cannot connect to %1.</source>
        <translation>无法连接到 %1。</translation>
    </message>
    <message id="30613">
        <source>Connecting IP:</source>
        <translation>正在连接 IP：</translation>
    </message>
    <message id="30614">
        <source>Network Connecting</source>
        <translation>网络连接中</translation>
    </message>
    <message id="30615">
        <source>The unit at %1 stopped answering.</source>
        <translation>%1 上的机器停止响应。</translation>
    </message>
    <message id="30616">
        <source>%1 accepted the connection, but no unit answered.</source>
        <translation>%1 接受了连接，但没有机器响应。</translation>
    </message>
    <message id="30617">
        <source>Another transfer is still running; wait until it has finished.</source>
        <translation>另一个传输仍在进行，请等它完成。</translation>
    </message>
    <message id="30679">
        <source>Scroll the page up and down</source>
        <translation>上下滚动页面</translation>
    </message>
    <message id="30680">
        <source>Scroll the page left and right</source>
        <translation>左右滚动页面</translation>
    </message>
    <message id="30682">
        <source>block %1</source>
        <translation>第 %1 块</translation>
    </message>
    <message id="30683">
        <source>%1 names slot %2, which is not a user preset slot (4 to 19)</source>
        <translation>%1 指定了位置 %2，这不是用户预设位置（4 至 19）</translation>
    </message>
    <message id="30684">
        <source>%1 (U%2): </source>
        <translation>%1（U%2）：</translation>
    </message>
    <message id="30685">
        <source>the preset image is %1 bytes long instead of %2</source>
        <translation>预设数据长度为 %1 字节，应为 %2 字节</translation>
    </message>
    <message id="30686">
        <source>%1 has the value %2, outside its range %3 to %4</source>
        <translation>%1 的数值为 %2，超出范围 %3 至 %4</translation>
    </message>
    <message id="30706">
        <source>The unit did not confirm the new lock password; its panel may not be locked. Connect again and check.</source>
        <translation>机器没有确认新的锁定密码，面板可能没有锁上。请重新连接后检查。</translation>
    </message>
    <message id="30690">
        <source>the unit stopped answering</source>
        <translation>机器停止响应</translation>
    </message>
    <message id="30691">
        <source>the connection to the unit was lost</source>
        <translation>与机器的连接已断开</translation>
    </message>
    <message id="30692">
        <source>it was stopped</source>
        <translation>已被停止</translation>
    </message>
    <message id="30693">
        <source>the session ended</source>
        <translation>连接已结束</translation>
    </message>
    <message id="30694">
        <source>The preset was not loaded: %1.</source>
        <translation>预设未加载：%1。</translation>
    </message>
    <message id="30695">
        <source>The file was not downloaded: %1.</source>
        <translation>文件未下传：%1。</translation>
    </message>
    <message id="30696">
        <source>The preset name can hold up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation.</source>
        <translation>预设名称最多可有 7 个字符：英文字母、数字、空格和英文标点。</translation>
    </message>
    <message id="30697">
        <source>The upload stopped (%1): %2 was not completed. Nothing was saved.</source>
        <translation>上传已停止（%1）：%2 未完成，没有保存任何内容。</translation>
    </message>
    <message id="30698">
        <source>The preset load stopped (%1) after %2 of %3 commands were acknowledged.</source>
        <translation>预设加载已停止（%1）：%3 条命令中有 %2 条得到确认。</translation>
    </message>
    <message id="30699">
        <source>nothing was written; the unit keeps its presets</source>
        <translation>没有写入任何内容，机器保留原有预设</translation>
    </message>
    <message id="30700">
        <source>%1 now hold the file&apos;s presets</source>
        <translation>%1 现在存有文件中的预设</translation>
    </message>
    <message id="30701">
        <source>%1 is incomplete</source>
        <translation>%1 不完整</translation>
    </message>
    <message id="30702">
        <source>%1 still hold their old presets</source>
        <translation>%1 仍存有原来的预设</translation>
    </message>
    <message id="30703">
        <source>; </source>
        <translation>；</translation>
    </message>
    <message id="30704">
        <source>The download stopped (%1): %2. Download the same file again to complete it.</source>
        <translation>下传已停止（%1）：%2。请再次下传同一文件以完成。</translation>
    </message>
    <message id="30705">
        <source>The unit header in this file differs from the unit&apos;s own.
Unit: %1
File: %2
Write the file&apos;s header into the unit with its presets?</source>
        <translation>此文件中的机器头部数据与机器自身的不同。
机器：%1
文件：%2
要把文件的头部数据连同预设一起写入机器吗？</translation>
    </message>
    <message id="30681">
        <source>%1: not a serial port</source>
        <translation>%1：不是串口</translation>
    </message>
    <message id="30707">
        <source>The unit keeps up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation.</source>
        <translation>机器最多保存 7 个字符：英文字母、数字、空格和英文标点。</translation>
    </message>
    <message id="30708">
        <source>The file is damaged: the line end after preset %1 is missing or changed, so the presets after it cannot be read.</source>
        <translation>文件已损坏：预设 %1 之后的行尾缺失或被改动，其后的预设无法读取。</translation>
    </message>
    <message id="30709">
        <source>The file holds %1 bytes after its 16 presets; a whole-unit file ends with the 16th preset.</source>
        <translation>文件在 16 个预设之后还有 %1 个字节；整机数据文件应在第 16 个预设处结束。</translation>
    </message>
    <message id="30710">
        <source>Preset number</source>
        <translation>预设编号</translation>
    </message>
    <message id="30711">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="30720">
        <source>The editor holds changes made while it was off line; the unit holds other settings. Which settings count?</source>
        <translation>编辑器中有离线时所做的修改，机器中是另一套设置。以哪一套为准？</translation>
    </message>
    <message id="30721">
        <source>Send the editor&apos;s settings to the unit</source>
        <translation>把编辑器的设置发送到机器</translation>
    </message>
    <message id="30722">
        <source>Show the unit&apos;s settings</source>
        <translation>显示机器的设置</translation>
    </message>
    <message id="30723">
        <source>Sending the editor&apos;s settings to the unit…</source>
        <translation>正在把编辑器的设置发送到机器…</translation>
    </message>
    <message id="30724">
        <source>The unit&apos;s settings are shown; the changes made off line were not sent.</source>
        <translation>已显示机器的设置；离线时所做的修改没有发送。</translation>
    </message>
    <message id="30725">
        <source>Preset loaded: the unit confirmed all %1 settings.</source>
        <translation>预设已加载：机器确认了全部 %1 项设置。</translation>
    </message>
    <message id="30729">
        <source>The download is complete, but the unit did not answer after its restart. Check that it is switched on and connected, then press Connect.</source>
        <translation>下传已完成，但机器重新启动后没有应答。请确认机器已开机并已连接，然后按“连接”。</translation>
    </message>
    <message id="30730">
        <source>The unit restarted and answers again; the pages show what it holds now.</source>
        <translation>机器已重新启动并再次应答；各页显示的是它现在的设置。</translation>
    </message>
    <message id="30728">
        <source>The unit restarts; the editor reads it again as soon as it answers…</source>
        <translation>机器正在重新启动；机器一应答，编辑器就重新读取它…</translation>
    </message>
    <message id="30727">
        <source>the unit header</source>
        <translation>机器头部数据</translation>
    </message>
    <message id="30726">
        <source>Download complete: %1 written. The unit restarts.</source>
        <translation>下传完成：已写入 %1。机器正在重新启动。</translation>
    </message>
    <message id="30731">
        <source>The unit stopped answering.</source>
        <translation>机器停止了应答。</translation>
    </message>
    <message id="30732">
        <source>The network connection was closed or broken.</source>
        <translation>网络连接已关闭或中断。</translation>
    </message>
    <message id="30733">
        <source>The serial port failed: the cable or the USB adapter may have been unplugged.</source>
        <translation>串口出错：线缆或USB转换器可能已被拔出。</translation>
    </message>
    <message id="30741">
        <source>Copied %1 to %2; %3 commands sent to the unit.</source>
        <translation>已把 %1 复制到 %2；向机器发送了 %3 条命令。</translation>
    </message>
    <message id="30742">
        <source>Copied %1 to %2.</source>
        <translation>已把 %1 复制到 %2。</translation>
    </message>
    <message id="30734">
        <source>Recalled %1 &quot;%2&quot;; the pages show it.</source>
        <translation>已调用 %1“%2”；各页显示的是它的设置。</translation>
    </message>
    <message id="30735">
        <source>Stored the settings as &quot;%1&quot; in %2.</source>
        <translation>已把当前设置以“%1”存入 %2。</translation>
    </message>
    <message id="30736">
        <source>The unit was reset to its factory settings and read again.</source>
        <translation>机器已恢复出厂设置，并已重新读取。</translation>
    </message>
    <message id="30737">
        <source>Working status: %1. Off line: the unit was not told.</source>
        <translation>工作状态：%1。离线：没有通知机器。</translation>
    </message>
    <message id="30738">
        <source>Working status: %1. The unit confirmed it.</source>
        <translation>工作状态：%1。机器已确认。</translation>
    </message>
    <message id="30743">
        <source>The panel is locked with the new password. The editor has disconnected; connecting again asks for the password.</source>
        <translation>面板已用新密码锁定。编辑器已断开连接；再次连接时会要求输入密码。</translation>
    </message>
    <message id="30740">
        <source>The upload was not saved.</source>
        <translation>上传的数据没有保存。</translation>
    </message>
    <message id="30739">
        <source>Saved %1 presets to %2</source>
        <translation>已把 %1 个预设保存到 %2</translation>
    </message>
    <message id="31000">
        <source>Editor for the four-channel karaoke effects processor</source>
        <translation>四通道卡拉OK效果器编辑软件</translation>
    </message>
    <message id="31001">
        <source>Network link: %1, TCP port %2</source>
        <translation>网络连接：%1，TCP 端口 %2</translation>
    </message>
    <message id="31002">
        <source>Serial link: %1 at 9600 baud, 8 data bits, no parity, 1 stop bit</source>
        <translation>串口：%1，9600 波特，8 位数据位，无校验，1 位停止位</translation>
    </message>
    <message id="31010">
        <source>Connect goes to %1, TCP port %2, as the unit announced.</source>
        <translation>连接将前往 %1，TCP 端口 %2（机器公告的端口）。</translation>
    </message>
    <message id="31011">
        <source>Connect goes to %1, TCP port %2 from the Port field: the unit announced no port.</source>
        <translation>连接将前往 %1，TCP 端口 %2（端口栏的值：机器没有公告端口）。</translation>
    </message>
    <message id="31500">
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message id="31501">
        <source>The two passwords differ.</source>
        <translation>两次输入的密码不同。</translation>
    </message>
    <message id="31502">
        <source>Store in the selected preset</source>
        <translation>存储到所选预设</translation>
    </message>
    <message id="31503">
        <source>Presets on the unit</source>
        <translation>机器上的预设</translation>
    </message>
    <message id="31504">
        <source>Double-click a preset to recall it.</source>
        <translation>双击预设即可调用。</translation>
    </message>
    <message id="31100">
        <source>Rooms of the venue</source>
        <translation>场地房间</translation>
    </message>
    <message id="31103">
        <source>Open…</source>
        <translation>打开…</translation>
    </message>
    <message id="31104">
        <source>Open a venue file</source>
        <translation>打开场地文件</translation>
    </message>
    <message id="31105">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="31106">
        <source>Save the venue file</source>
        <translation>保存场地文件</translation>
    </message>
    <message id="31107">
        <source>Save As…</source>
        <translation>另存为…</translation>
    </message>
    <message id="31108">
        <source>Save the venue in another file</source>
        <translation>把场地另存到其他文件</translation>
    </message>
    <message id="31109">
        <source>Room</source>
        <translation>房间</translation>
    </message>
    <message id="31110">
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message id="31111">
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message id="31112">
        <source>Rooms</source>
        <translation>房间列表</translation>
    </message>
    <message id="31113">
        <source>Room : </source>
        <translation>房间：</translation>
    </message>
    <message id="31114">
        <source>Room name</source>
        <translation>房间名称</translation>
    </message>
    <message id="31115">
        <source>Host : </source>
        <translation>主机：</translation>
    </message>
    <message id="31116">
        <source>Room host address</source>
        <translation>房间主机地址</translation>
    </message>
    <message id="31117">
        <source>Room TCP port</source>
        <translation>房间TCP端口</translation>
    </message>
    <message id="31118">
        <source>Password : </source>
        <translation>密码：</translation>
    </message>
    <message id="31119">
        <source>Room panel password (may stay empty)</source>
        <translation>房间面板密码（可留空）</translation>
    </message>
    <message id="31120">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="31121">
        <source>Add the room</source>
        <translation>添加房间</translation>
    </message>
    <message id="31122">
        <source>Change</source>
        <translation>修改</translation>
    </message>
    <message id="31123">
        <source>Change or rename the room chosen</source>
        <translation>修改或重命名所选房间</translation>
    </message>
    <message id="31124">
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message id="31125">
        <source>Remove the room chosen</source>
        <translation>删除所选房间</translation>
    </message>
    <message id="31126">
        <source>Connect to Room</source>
        <translation>连接到房间</translation>
    </message>
    <message id="31127">
        <source>Connect to the room chosen</source>
        <translation>连接到所选房间</translation>
    </message>
    <message id="31101">
        <source>No venue file open.</source>
        <translation>没有打开场地文件。</translation>
    </message>
    <message id="31128">
        <source>Rooms not saved in a venue file yet.</source>
        <translation>房间尚未保存到场地文件。</translation>
    </message>
    <message id="31129">
        <source>Venue file: %1 (changes not saved)</source>
        <translation>场地文件：%1（修改未保存）</translation>
    </message>
    <message id="31102">
        <source>Venue file: %1</source>
        <translation>场地文件：%1</translation>
    </message>
    <message id="31130">
        <source>The room cannot be added: %1</source>
        <translation>无法添加房间：%1</translation>
    </message>
    <message id="31131">
        <source>The room cannot be changed: %1</source>
        <translation>无法修改房间：%1</translation>
    </message>
    <message id="31132">
        <source>Venue saved in %1.</source>
        <translation>场地已保存到 %1。</translation>
    </message>
    <message id="31133">
        <source>Venue files (*.json);;All files (*)</source>
        <translation>场地文件 (*.json);;所有文件 (*)</translation>
    </message>
    <message id="31134">
        <source>Save Venue File</source>
        <translation>保存场地文件</translation>
    </message>
    <message id="31135">
        <source>Open Venue File</source>
        <translation>打开场地文件</translation>
    </message>
    <message id="31136">
        <source>The venue file %1 cannot be opened: it is missing, or you may not read it.</source>
        <translation>无法打开场地文件 %1：文件不存在，或你没有读取权限。</translation>
    </message>
    <message id="31137">
        <source>The venue file %1 cannot be read.</source>
        <translation>无法读取场地文件 %1。</translation>
    </message>
    <message id="31138">
        <source>%1 is a folder, not a venue file.</source>
        <translation>%1 是文件夹，不是场地文件。</translation>
    </message>
    <message id="31139">
        <source>%1 is too large for a venue file.</source>
        <translation>%1 太大，不是场地文件。</translation>
    </message>
    <message id="31140">
        <source>%1 is not a venue file the editor can read: room %2 has a field it does not know or of the wrong kind.</source>
        <translation>%1 不是编辑器能读取的场地文件：第 %2 个房间有未知的字段或字段类型不对。</translation>
    </message>
    <message id="31141">
        <source>%1 is not a venue file the editor can read.</source>
        <translation>%1 不是编辑器能读取的场地文件。</translation>
    </message>
    <message id="31142">
        <source>The venue file %1 cannot be used: room %2: %3</source>
        <translation>场地文件 %1 无法使用：第 %2 个房间：%3</translation>
    </message>
    <message id="31143">
        <source>The venue file %1 holds panel passwords and other users may read it. Make it private (chmod 600 %1) and open it again.</source>
        <translation>场地文件 %1 含有面板密码，而其他用户可以读取它。请把它设为私有（chmod 600 %1）后再打开。</translation>
    </message>
    <message id="31144">
        <source>The venue cannot be saved in %1: the file or its folder cannot be written, or the disk is full. The file on disk is as it was.</source>
        <translation>无法把场地保存到 %1：文件或其文件夹不可写入，或磁盘已满。磁盘上的文件保持原样。</translation>
    </message>
    <message id="31145">
        <source>The venue file %1 cannot be used.</source>
        <translation>场地文件 %1 无法使用。</translation>
    </message>
    <message id="31150">
        <source>a room needs a name.</source>
        <translation>房间需要名称。</translation>
    </message>
    <message id="31151">
        <source>a room name does not begin or end with a space.</source>
        <translation>房间名称的开头和结尾不能是空格。</translation>
    </message>
    <message id="31152">
        <source>a room name has at most %1 characters.</source>
        <translation>房间名称最多 %1 个字符。</translation>
    </message>
    <message id="31153">
        <source>a room name does not begin with a dot.</source>
        <translation>房间名称不能以点开头。</translation>
    </message>
    <message id="31154">
        <source>a room name holds no control characters.</source>
        <translation>房间名称不能含控制字符。</translation>
    </message>
    <message id="31155">
        <source>a room name names the room&apos;s files, so it holds none of / \ : * ? &quot; &lt; &gt; |</source>
        <translation>房间名称也用作房间的文件名，所以不能含 / \ : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message id="31156">
        <source>the room has no host address.</source>
        <translation>房间没有主机地址。</translation>
    </message>
    <message id="31157">
        <source>the host is not an IPv4 or IPv6 address or a host name.</source>
        <translation>主机不是 IPv4 或 IPv6 地址，也不是主机名。</translation>
    </message>
    <message id="31158">
        <source>the host carries a port: give the port in the Port field.</source>
        <translation>主机中带有端口：请在端口栏填写端口。</translation>
    </message>
    <message id="31159">
        <source>the port is a number from 1 to 65535.</source>
        <translation>端口应为 1 至 65535 的数字。</translation>
    </message>
    <message id="31160">
        <source>a panel password is four printable characters (letters, digits, signs), or none.</source>
        <translation>面板密码是四个可打印字符（字母、数字、符号），或者不设。</translation>
    </message>
    <message id="31161">
        <source>another room has the same name.</source>
        <translation>另一个房间已使用同一名称。</translation>
    </message>
    <message id="31162">
        <source>another room lists the same unit (host and port).</source>
        <translation>另一个房间已列出同一台机器（主机和端口相同）。</translation>
    </message>
    <message id="31170">
        <source>Room &quot;%1&quot;</source>
        <translation>房间“%1”</translation>
    </message>
</context>
</TS>
